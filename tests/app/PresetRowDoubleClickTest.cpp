#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "dialogs/TfmInformation.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "link/LUnitSession.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TValueListEditor.h"
#include "protocol/CommandCodes.h"
#include "tests/app/ButtonEvents.h"
#include "tests/app/LiveWindowFixture.h"
#include "tests/app/StallProofTransportFactory.h"
#include "tests/app/PtyLink.h"
#include "tests/app/ServerPointer.h"
#include "tests/app/WindowManagerRoundTrip.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

// A double-click on a row of the store list, made on a real X server
// (app/CMakeLists.txt runs this suite under Xvfb with the xcb platform;
// elsewhere it is skipped): the server, not the test, decides which window
// each click reaches, so the second click lands on whatever the first one
// put under the pointer.

constexpr auto kReadOutLimit = 60s;
/// How long a window may take to be shown, placed or activated: a loaded
/// machine held the GUI thread for seconds at a time while the window and
/// its dialogs painted under the sanitizers, and a 20 s limit ran out.
constexpr auto kWindowLimit = 60s;

bool ShownAndActive(QWidget& window) {
  return window.isVisible() && window.windowHandle() != nullptr && window.windowHandle()->isExposed() &&
         window.isActiveWindow();
}

/// The main window linked to a simulated unit over a pseudo-terminal, with
/// the store list and the name dialog.
class PresetRowDoubleClickOnX : public ::testing::Test {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      GTEST_SKIP() << "needs an X server (xcb platform)";
    }
    pointer = std::make_unique<ServerPointer>();
    ASSERT_TRUE(pointer->Connected());
    manager = std::make_unique<WindowManagerRoundTrip>();
    ASSERT_TRUE(manager->Connected()) << "no window manager answering for frame extents";
    // The second click follows the first once the test has seen the dialog
    // shown, which on a loaded machine may take longer than a user's
    // double-click; the window system still counts it as one.
    interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    sim = StartPtyUnit();
    ASSERT_TRUE(sim);
    ASSERT_TRUE(LinkOverPty(window, *sim, kReadOutLimit));
    // The list opens over the main window, as a user has it.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(ProcessEventsUntil([&] { return ShownAndActive(window); }, kWindowLimit));
  }

  void TearDown() override {
    factory.Traffic().PrintIfFailed({sim.get()});
    if (interval > 0) {
      QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);
    }
  }

  std::unique_ptr<ServerPointer> pointer;
  std::unique_ptr<WindowManagerRoundTrip> manager;
  int interval = 0;
  std::unique_ptr<UnitSim> sim;
  StallProofTransportFactory factory;
  PromptCountingWindow window{factory, nullptr};
  TfmInformation information{window};
  TfmStorePreset store{window};
  TfmStoreName names{window};
  TfmProcess process{window};
};

TEST_F(PresetRowDoubleClickOnX, aSecondClickLandingOnOkStoresNothingAndTheDialogTakesTyping) {
  QPoint ok;
  bool overOk = false;
  bool releasedOnDialog = false;
  bool open = false;
  bool active = false;
  QString typed;
  QString placed;
  QTimer::singleShot(0, &window, [&] {
    if (!ProcessEventsUntil([&] { return ShownAndActive(store); }, kWindowLimit)) {
      store.Close();
      return;
    }
    // Where OK stands when a row's dialog is shown over the list: a window
    // manager may place a window's first showing apart from the later ones.
    for (int shown = 0; shown < 3; ++shown) {
      store.vledPresetName->PickRow(8);
      ProcessEventsUntil([&] { return ShownAndActive(names); }, kWindowLimit);
      manager->Complete(kWindowLimit);
      const QPoint at = names.btnOK->mapToGlobal(names.btnOK->rect().center());
      names.bnCancel->Click();
      ProcessEventsUntil([&] { return !names.isVisible(); }, kWindowLimit);
      manager->Complete(kWindowLimit);
      ProcessEventsUntil([&] { return ShownAndActive(store); }, kWindowLimit);
      if (at == std::exchange(ok, at)) {
        break;
      }
    }
    sim->ClearReceivedFrames();

    // The first click picks the row under OK's place and shows the dialog;
    // each button goes down and up once the one before has arrived.
    ButtonEvents buttons;
    pointer->MoveTo(ok);
    pointer->Left(true);
    ProcessEventsUntil([&] { return buttons.presses.size() == 1; }, kWindowLimit);
    pointer->Left(false);
    ProcessEventsUntil([&] { return buttons.releases.size() == 1 && ShownAndActive(names) && names.edName->Focused(); },
                       kWindowLimit);
    manager->Complete(kWindowLimit);
    overOk = names.btnOK->rect().contains(names.btnOK->mapFromGlobal(ok)) &&
             store.vledPresetName->rect().contains(store.vledPresetName->mapFromGlobal(ok));
    const auto where = [](const QWidget* w) {
      const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    placed = QStringLiteral("OK at %1, the rows at %2").arg(where(names.btnOK), where(store.vledPresetName));
    // The second click of the double-click reaches the dialog.
    pointer->Left(true);
    ProcessEventsUntil([&] { return buttons.presses.size() == 2; }, kWindowLimit);
    pointer->Left(false);
    releasedOnDialog = ProcessEventsUntil([&] { return buttons.releases.size() == 2; }, kWindowLimit) &&
                       buttons.presses.value(1) == names.windowHandle() &&
                       buttons.releases.value(1) == names.windowHandle();
    open = names.isVisible();
    active = QGuiApplication::focusWindow() == names.windowHandle() && names.edName->Focused();
    if (open && active) {
      // The name shown selected is replaced by what the user types.
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mine"));
      typed = names.edName->Text();
      names.bnCancel->Click();
    }
    if (store.isVisible()) {
      store.Close();
    }
  });
  window.bStoreClick(nullptr);

  ASSERT_TRUE(overOk) << "the dialog's OK at " << ok.x() << "," << ok.y() << " is not over the list's rows ("
                      << placed.toStdString() << ")";
  ASSERT_TRUE(releasedOnDialog);
  EXPECT_TRUE(open);
  EXPECT_TRUE(active);
  EXPECT_EQ(typed, QStringLiteral("Mine"));
  // Frames the window sends after the double-click reach the unit after
  // any store it had sent.
  const std::size_t levels = sim->ReceivedCount(CMD_LEVELS);
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_LEVELS) >= levels + 2; }, kWindowLimit));
  EXPECT_EQ(sim->ReceivedCount(CMD_STORE_PRESET), 0U);
  EXPECT_EQ(sim->ReceivedCount(CMD_PRESET_NAME), 0U);
  window.Session().Disconnect();
}

}  // namespace
