#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/TfmMain.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmProcess.h"
#include "link/LUnitSession.h"
#include "platform/files/WriteWholeFile.h"
#include "platform/widgets/FileChooser.h"
#include "protocol/CommandCodes.h"
#include "protocol/UnitFile.h"
#include "tests/app/PtyLink.h"
#include "tests/app/RecordedTransportFactory.h"
#include "tests/app/UserMouse.h"
#include "tests/link/support/ClampedTimeoutFactory.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"

using namespace std::chrono_literals;

namespace {

// A window shown while another's modal loop runs draws itself as any
// other. app/CMakeLists.txt runs this suite under Xvfb with a window
// manager, where what the screen shows is read back.

constexpr auto kBoxLimit = 30s;

/// How many pixels of `form`'s client area the screen shows otherwise than
/// the form draws them, counted where `above` leaves the form uncovered.
int PixelsNotDrawn(QWidget& form, const QWidget& above) {
  const QPoint origin = form.mapToGlobal(QPoint(0, 0));
  const QRegion uncovered =
      QRegion(QRect(origin, form.size())).subtracted(QRegion(above.frameGeometry())).translated(-origin);
  const QImage drawn = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage shown = form.screen()
                           ->grabWindow(0, origin.x(), origin.y(), form.width(), form.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (const QRect& rect : uncovered) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        if (!shown.valid(x, y) || !drawn.valid(x, y) || shown.pixel(x, y) != drawn.pixel(x, y)) {
          ++count;
        }
      }
    }
  }
  return count;
}

/// The main window with the search window, the error box and the progress
/// window, linked to a simulated unit on a pty.
class LinkLossBoxOnX : public ::testing::Test {
protected:
  // The unit answers at once: no link of its waits less than such a unit's
  // floor, whatever the machine's load.
  LinkLossBoxOnX() : factory(ClampedTimeoutFactory::kPromptUnitFloorMs) {}

  void SetUp() override {
    if (!OnX()) {
      GTEST_SKIP() << "needs an X server (xcb platform)";
    }
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(ShownActive(window, kBoxLimit)) << "the window is not active";
  }
  void TearDown() override {
    FileChooser::SetHook({});
    factory.Traffic().PrintIfFailed({unit.get()});
    window.Session().Disconnect();
    ProcessEventsUntil([&] { return !window.Session().HasAnyTransport(); }, 20s);
  }

  RecordedTransportFactory factory;
  TfmMain window{factory, nullptr};
  TfmNetwork search{window};
  TfmInformation information{window};
  TfmProcess process{window};
  QTemporaryDir folder;
  std::unique_ptr<UnitSim> unit;
};

// A unit-file download cut by a lost link: the search window opens, and
// "Download File Error !!" over it from within its modal loop. While the
// box is up, the search window shows what it draws.
TEST_F(LinkLossBoxOnX, theSearchWindowOpenedAsALostLinkCutsADownloadIsDrawnUnderTheErrorBox) {
  unit = StartPtyUnit();
  ASSERT_TRUE(unit);
  // The download lasts until the link is lost: its factory reset is never answered.
  SimFault silent;
  silent.code = CMD_FACTORY_RESET;
  silent.noReply = true;
  unit->AddFault(silent);
  ASSERT_TRUE(LinkOverPty(window, *unit, kBoxLimit)) << "the read-out did not end";
  const std::vector<std::uint8_t> bytes = EncodeUnitFile({}, {}, {}, {});
  const QString file = folder.filePath(QStringLiteral("presets.unt"));
  ASSERT_TRUE(WriteWholeFile(file, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()))));
  FileChooser::SetHook([file](const FileChoice&) { return std::optional<QString>(file); });
  window.DownloadUnitFile();
  ASSERT_TRUE(ProcessEventsUntil([&] { return unit->ReceivedCount(CMD_FACTORY_RESET) > 0; }, kBoxLimit))
      << "the download did not start";

  // Checked from within the modal loops the lost link opens; then both
  // windows close.
  bool seen = false;
  bool boxOverSearch = false;
  int notDrawn = -1;
  QDeadlineTimer deadline(3 * kBoxLimit);
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    const bool shown = information.isVisible() && information.windowHandle()->isExposed() && search.isVisible();
    if (shown && !seen) {
      seen = true;
      boxOverSearch = search.Modal() && information.Modal();
      deadline.setRemainingTime(kBoxLimit);
    }
    notDrawn = shown ? PixelsNotDrawn(search, information) : -1;
    if (notDrawn == 0 || deadline.hasExpired()) {
      check.stop();
      information.Close();
      search.HideDialog();
    }
  });
  check.start(20);
  unit->DropLink(SimLink::Pty);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !check.isActive() && !search.isVisible(); }, 4 * kBoxLimit));
  ASSERT_TRUE(boxOverSearch) << "the error box did not open over the search window, from within its modal loop";
  EXPECT_EQ(notDrawn, 0) << "pixels of the search window the screen showed otherwise than it draws them";
}

}  // namespace
