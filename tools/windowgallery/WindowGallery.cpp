/*
 * Builds a gallery of PNG screenshots of the main window in a folder. It creates the window, times
 * its first paint and records resident memory, then captures every page, the dialog gallery and
 * the FIR design gallery in English and then Chinese. Next come the FIR gallery in Chinese and
 * then English, a stretched 1400x900 shot and a contact sheet of all page shots. Any failed save
 * returns an empty Result, with error set when given; files already written stay on disk.
 */
#include "tools/windowgallery/WindowGallery.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "app/TfmMain.h"
#include "link/LinkTransportFactory.h"
#include "platform/core/ProcessMemory.h"
#include "tools/windowgallery/DialogGallery.h"
#include "tools/windowgallery/FirDesignGallery.h"
#include "tools/windowgallery/FirGallery.h"
#include "widgets/buttons/TRzBmpButton.h"

namespace WindowGallery {

namespace {

// Indexed like PageButtons; kPages matches the 15 names.
const char* const kPageNames[] = {"InA",  "InB",  "InC",  "Out1",  "Out2",   "Out3", "Out4", "Out5",
                                  "Out6", "Comp", "Delay", "Gain", "Matrix", "Gate", "Limit"};
constexpr int kPages = 15;

// A path goes into result.written only when the save succeeded.
bool Save(const QImage& image, const QString& path, Result& result, QString* error) {
  if (!image.save(path, "PNG")) {
    if (error != nullptr) {
      *error = QStringLiteral("cannot write ") + path;
    }
    return false;
  }
  result.written << path;
  return true;
}

/// Switches the window to "en" or "zh" through its menu.
void ChooseLanguage(TfmMain& window, const char* language) {
  const bool chinese = QLatin1String(language) == QLatin1String("zh");
  window.Controls().Find<TMenuItem>(chinese ? QStringLiteral("ChineseSimplified") : QStringLiteral("English"))->Click();
}

// Five columns of pages at 0.3 scale, every cell sized from the first page; pages must not be
// empty. The 30 page shots (15 per language) fill 6 rows.
QImage Sheet(const std::vector<QImage>& pages) {
  constexpr int kColumns = 5;
  constexpr double kScale = 0.3;
  const QSize cell = pages.front().size() * kScale;
  const int rows = int((pages.size() + kColumns - 1) / kColumns);
  QImage sheet(cell.width() * kColumns, cell.height() * rows, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const QRect target(int(i % kColumns) * cell.width(), int(i / kColumns) * cell.height(), cell.width(),
                       cell.height());
    painter.drawImage(target, pages[i]);
  }
  return sheet;
}

}  // namespace

Result WriteAll(const QString& folder, QString* error) {
  Result result;
  if (!QDir().mkpath(folder)) {
    if (error != nullptr) {
      *error = QStringLiteral("cannot create ") + folder;
    }
    return result;
  }
  const QDir dir(folder);
  LinkTransportFactory factory;
  QElapsedTimer clock;
  clock.start();
  TfmMain window(factory, nullptr);
  window.show();
  QImage first = window.grab().toImage();
  // Covers window construction, show and the first grab.
  result.firstPaintMilliseconds = double(clock.nsecsElapsed()) / 1e6;
  result.residentKilobytes = ResidentKilobytes();

  std::vector<QImage> pages;
  for (const char* language : {"en", "zh"}) {
    ChooseLanguage(window, language);
    for (int page = 0; page < kPages; ++page) {
      TRzBmpButton* button = window.Form().PageButtons[page];
      button->Click();
      button->SetDown(true);
      const QImage image = window.grab().toImage();
      pages.push_back(image);
      // For example "en-03-Out1.png".
      const QString name = QStringLiteral("%1-%2-%3.png")
                               .arg(QLatin1String(language))
                               .arg(page, 2, 10, QLatin1Char('0'))
                               .arg(QLatin1String(kPageNames[page]));
      if (!Save(image, dir.filePath(name), result, error)) {
        return {};
      }
    }
    for (const auto& [stem, image] : DialogGallery::Render(window)) {
      const QString name = QStringLiteral("%1-dialog-%2.png").arg(QLatin1String(language), stem);
      if (!Save(image, dir.filePath(name), result, error)) {
        return {};
      }
    }
    for (const auto& [stem, image] : FirDesignGallery::Render(window)) {
      const QString name = QStringLiteral("%1-dialog-%2.png").arg(QLatin1String(language), stem);
      if (!Save(image, dir.filePath(name), result, error)) {
        return {};
      }
    }
  }
  // English last: the stretched shot below is taken in English.
  for (const char* language : {"zh", "en"}) {
    ChooseLanguage(window, language);
    for (const auto& [stem, image] : FirGallery::Render(window)) {
      const QString name = QStringLiteral("%1-fir-%2.png").arg(QLatin1String(language), stem);
      if (!Save(image, dir.filePath(name), result, error)) {
        return {};
      }
    }
  }
  // Back to the first page before the resize.
  window.Form().PageButtons[0]->Click();
  window.Form().PageButtons[0]->SetDown(true);
  window.resize(1400, 900);
  if (!Save(window.grab().toImage(), dir.filePath(QStringLiteral("stretched.png")), result, error) ||
      !Save(Sheet(pages), dir.filePath(QStringLiteral("sheet.png")), result, error)) {
    return {};
  }
  return result;
}

}  // namespace WindowGallery
