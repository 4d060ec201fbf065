#pragma once

#include <utility>
#include <vector>

#include <QImage>
#include <QString>

class TfmMain;

/// Renders the per-channel FIR states of the main window in its current
/// language: an output in IIR mode, in FIR mode with its designer set up
/// (and the key help of a chosen band), with a designed FIR applied, with a
/// coefficient file, and an input after a file import. Starts by putting
/// both outputs back in IIR mode, so it can render again. The files are
/// written to a temporary folder and read through the file chooser's hook.
/// Changes the window's setting; GUI thread.
namespace FirGallery {

std::vector<std::pair<QString, QImage>> Render(TfmMain& window);

}  // namespace FirGallery
