/*
 * Drives the main window through its FIR controls and returns named screenshots in the order
 * taken. The two coefficient files it imports are written to a QTemporaryDir, which removes them
 * when Render returns. Every shot first clicks the page button and holds it down, then grabs the
 * window. The combo changes are made through Choose, and the imports go through Import with the
 * chooser hook.
 */
#include "tools/windowgallery/FirGallery.h"

#include <cmath>

#include <QFile>
#include <QTemporaryDir>

#include "app/TfmMain.h"
#include "platform/widgets/FileChooser.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/trackbar/TAdvTrackBar.h"

namespace FirGallery {

namespace {

constexpr int kPageInA = 0;
constexpr int kPageOut2 = 4;
constexpr int kPageOut3 = 5;
constexpr double kPi = 3.14159265358979323846;

/// A windowed sinc low pass of `taps` values, one a line.
QByteArray LowPassFile(int taps, double cutoff) {
  // A Hamming window (0.54 - 0.46 cos) over a sinc centred on the middle tap, with cutoff as a
  // fraction of the sample rate; the centre value is 2 * cutoff. With 1024 taps the middle is
  // 511.5, so no tap lands on x = 0. Values have 9 significant digits, one per CRLF line, and taps
  // must be above 1.
  QByteArray text;
  const double middle = (taps - 1) / 2.0;
  for (int k = 0; k < taps; ++k) {
    const double x = k - middle;
    const double sinc = x == 0.0 ? 2.0 * cutoff : std::sin(2.0 * kPi * cutoff * x) / (kPi * x);
    const double window = 0.54 - 0.46 * std::cos(2.0 * kPi * k / (taps - 1));
    text += QByteArray::number(sinc * window, 'g', 9) + "\r\n";
  }
  return text;
}

// Clicks the page button, holds it down and returns a grab of the whole window.
QImage ShowPage(TfmMain& window, int page) {
  TRzBmpButton* button = window.Form().PageButtons[page];
  button->Click();
  button->SetDown(true);
  return window.grab().toImage();
}

template <class T>
T* Control(TfmMain& window, const char* name) {
  return window.Controls().Find<T>(QLatin1String(name));
}

// Sets the index and then calls OnChange itself, so the window reacts as it would to a choice made
// by hand; a missing combo is skipped.
void Choose(TfmMain& window, const char* list, int index) {
  if (auto* combo = Control<TRzComboBox>(window, list)) {
    combo->SetItemIndex(index);
    combo->OnChange(combo);
  }
}

/// Imports a file through the open button, the chooser answered by the hook.
void Import(TfmMain& window, const char* button, const QString& path) {
  // The hook answers any chooser request with path, and it is cleared right after the click so
  // later choosers are not answered.
  FileChooser::SetHook([path](const FileChoice&) -> std::optional<QString> { return path; });
  if (auto* open = Control<TRzButton>(window, button)) {
    open->Click();
  }
  FileChooser::SetHook({});
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

std::vector<std::pair<QString, QImage>> Render(TfmMain& window) {
  std::vector<std::pair<QString, QImage>> shots;
  QTemporaryDir dir;
  const QString horn = dir.filePath(QStringLiteral("HornEq.csv"));
  const QString sub = dir.filePath(QStringLiteral("SubLp.csv"));
  // No shots are returned if the folder or either file cannot be written.
  if (!dir.isValid() || !WriteFile(horn, LowPassFile(1024, 0.2)) || !WriteFile(sub, LowPassFile(300, 0.01))) {
    return shots;
  }
  // Each rendering starts from both outputs in IIR mode.
  Choose(window, "rzcModeOut2", 0);
  Choose(window, "rzcModeOut3", 0);
  shots.emplace_back(QStringLiteral("Out2-IIR"), ShowPage(window, kPageOut2));

  Choose(window, "rzcModeOut2", 1);
  Choose(window, "rzcFirTypeOut2", 3);
  Choose(window, "rzcFirTapsOut2", 16);
  if (auto* low = Control<TAdvTrackBar>(window, "isFirLowCutOut2")) low->SetPosition(130);
  if (auto* high = Control<TAdvTrackBar>(window, "isFirHighCutOut2")) high->SetPosition(230);
  // The grab is discarded; the page is shown again with its new settings before a band is clicked.
  ShowPage(window, kPageOut2);
  // A chosen band shows the key help above the plot.
  if (auto* band = Control<TRzBmpButton>(window, "rzbEq1Out2")) band->Click();
  shots.emplace_back(QStringLiteral("Out2-FIR-designer"), ShowPage(window, kPageOut2));
  if (auto* ok = Control<TRzButton>(window, "bnFirOKOut2")) ok->Click();
  shots.emplace_back(QStringLiteral("Out2-FIR-designed"), ShowPage(window, kPageOut2));

  // The page is shown before its mode changes to FIR.
  ShowPage(window, kPageOut3);
  Choose(window, "rzcModeOut3", 1);
  Import(window, "sbOpenFirFileOut3", sub);
  shots.emplace_back(QStringLiteral("Out3-FIR-file"), ShowPage(window, kPageOut3));

  ShowPage(window, kPageInA);
  Import(window, "sbOpenFirFileInA", horn);
  shots.emplace_back(QStringLiteral("InA-import"), ShowPage(window, kPageInA));
  return shots;
}

}  // namespace FirGallery
