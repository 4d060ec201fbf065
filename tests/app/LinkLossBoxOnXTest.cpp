#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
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
/// the form draws them, counted where none of the shown windows `above`
/// covers it.
int PixelsNotDrawn(QWidget& form, std::initializer_list<const QWidget*> above) {
  const QPoint origin = form.mapToGlobal(QPoint(0, 0));
  QRegion uncovered(QRect(origin, form.size()));
  for (const QWidget* other : above) {
    if (other->isVisible()) {
      uncovered -= other->frameGeometry();
    }
  }
  uncovered.translate(-origin);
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

bool Up(const QWidget& form) { return form.isVisible() && form.windowHandle()->isExposed(); }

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
    unit = StartPtyUnit();
    ASSERT_TRUE(unit);
  }
  void TearDown() override {
    FileChooser::SetHook({});
    factory.Traffic().PrintIfFailed({unit.get()});
    window.Session().Disconnect();
    ProcessEventsUntil([&] { return !window.Session().HasAnyTransport(); }, 20s);
  }

  /// The unit leaves every frame of `code` unanswered.
  void Silence(std::uint8_t code) {
    SimFault silent;
    silent.code = code;
    silent.noReply = true;
    unit->AddFault(silent);
  }
  /// The file chooser picks `name` in the test's folder, holding `bytes`.
  void ChooseFile(const QString& name, const QByteArray& bytes) {
    const QString file = folder.filePath(name);
    ASSERT_TRUE(WriteWholeFile(file, bytes));
    FileChooser::SetHook([file](const FileChoice&) { return std::optional<QString>(file); });
  }
  /// Once the unit has got a frame of `code`, its link goes away, from
  /// whichever event loop runs then.
  void DropLinkOnceItGets(std::uint8_t code) {
    QObject::connect(&dropper, &QTimer::timeout, [this, code] {
      if (unit->ReceivedCount(code) > 0) {
        dropper.stop();
        unit->DropLink(SimLink::Pty);
      }
    });
    dropper.start(5);
  }

  /// Checks `target`, from within the modal loops that open, once `up`
  /// holds: every pixel of it that the windows above it leave uncovered
  /// shows what it draws. Then closes the box and the search window.
  void ExpectDrawnOnceUp(QWidget& target, std::initializer_list<const QWidget*> above,
                         const std::function<bool()>& up) {
    bool seen = false;
    int notDrawn = -1;
    QDeadlineTimer deadline(3 * kBoxLimit);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
      const bool shown = up();
      if (shown && !seen) {
        seen = true;
        deadline.setRemainingTime(kBoxLimit);
      }
      notDrawn = shown ? PixelsNotDrawn(target, above) : -1;
      if (notDrawn == 0 || deadline.hasExpired()) {
        check.stop();
        information.Close();
        search.HideDialog();
      }
    });
    check.start(20);
    startPath();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !check.isActive() && !search.isVisible(); }, 4 * kBoxLimit));
    ASSERT_TRUE(seen) << "the windows did not come up";
    EXPECT_EQ(notDrawn, 0) << "pixels of the window the screen showed "
                              "otherwise than it draws them";
  }

  RecordedTransportFactory factory;
  TfmMain window{factory, nullptr};
  TfmNetwork search{window};
  TfmInformation information{window};
  TfmProcess process{window};
  QTemporaryDir folder;
  std::unique_ptr<UnitSim> unit;
  QTimer dropper;
  /// What the test does once its check runs (a call that may open a modal
  /// loop).
  std::function<void()> startPath;
};

QByteArray FileBytes(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// A unit-file download cut by a lost link: the search window opens, and
// "Download File Error !!" over it from within its modal loop. While the
// box is up, the search window shows what it draws.
TEST_F(LinkLossBoxOnX, theSearchWindowOpenedAsALostLinkCutsADownloadIsDrawnUnderTheErrorBox) {
  // The download lasts until the link is lost: its factory reset is never
  // answered.
  Silence(CMD_FACTORY_RESET);
  ASSERT_TRUE(LinkOverPty(window, *unit, kBoxLimit)) << "the read-out did not end";
  ChooseFile(QStringLiteral("presets.unt"), FileBytes(EncodeUnitFile({}, {}, {}, {})));
  startPath = [this] {
    DropLinkOnceItGets(CMD_FACTORY_RESET);
    window.DownloadUnitFile();
  };
  ExpectDrawnOnceUp(search, {&information, &process},
                    [this] { return Up(information) && Up(search) && search.Modal() && information.Modal(); });
}

// A setting-file load and a read-out cut by a lost link: the search window
// opens as the progress window goes, and draws itself.
TEST_F(LinkLossBoxOnX, theSearchWindowOpenedAsALostLinkCutsALoadIsDrawn) {
  // The load's first frames are gains, never answered.
  Silence(CMD_GAIN);
  ASSERT_TRUE(LinkOverPty(window, *unit, kBoxLimit)) << "the read-out did not end";
  // The unit's own setting, saved.
  ChooseFile(QStringLiteral("setting.prs"), QByteArray());
  window.SaveSettingFile();
  startPath = [this] {
    DropLinkOnceItGets(CMD_GAIN);
    window.OpenSettingFile();
  };
  ExpectDrawnOnceUp(search, {&information, &process}, [this] { return Up(search); });
}

TEST_F(LinkLossBoxOnX, theSearchWindowOpenedAsALostLinkCutsAReadOutIsDrawn) {
  Silence(CMD_READ_IMAGE_BLOCK);
  startPath = [this] {
    DropLinkOnceItGets(CMD_READ_IMAGE_BLOCK);
    OpenPtyLink(window, *unit);
  };
  ExpectDrawnOnceUp(search, {&information, &process}, [this] { return Up(search); });
}

// A refused setting or unit file: the main window draws itself under the
// box that says so.
TEST_F(LinkLossBoxOnX, theMainWindowIsDrawnUnderTheBoxOfARefusedFile) {
  ASSERT_TRUE(LinkOverPty(window, *unit, kBoxLimit)) << "the read-out did not end";
  const struct {
    const char* what;
    QString name;
    std::function<void()> open;
  } cases[] = {
      {"a setting file", QStringLiteral("short.prs"), [this] { window.OpenSettingFile(); }},
      {"a unit file", QStringLiteral("short.unt"), [this] { window.DownloadUnitFile(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseFile(c.name, QByteArray("not a file of the unit's"));
    startPath = c.open;
    ExpectDrawnOnceUp(window, {&information, &search, &process}, [this] { return Up(information); });
  }
}

}  // namespace
