#include <chrono>
#include <memory>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialogs/TfmProcess.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/UserMouse.h"
#include "tests/app/WindowManagerRoundTrip.h"
#include "tests/link/support/FakeLinkTransport.h"
#include "tests/support/HiddenActivations.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

// A read-out shows its progress window a moment after it starts, modally,
// and closes it when it ends: at a prompt unit within milliseconds of the
// showing. app/CMakeLists.txt runs this suite once more under Xvfb with a
// window manager that activates only the windows the program activates.

constexpr auto kLimit = 10s;
/// How often the read-out is run, and how long each waits for the late
/// activation, before the order the test needs counts as never made.
constexpr int kAttempts = 10;
constexpr auto kAttemptLimit = 3s;

/// The main window, shown and active, with its progress window and a
/// user's mouse.
class ProgressWindowFlash : public SharedMainWindow<FakeLinkTransportFactory> {
public:
  static void SetUpTestSuite() {
    SharedMainWindow::SetUpTestSuite();
    s_process = std::make_unique<TfmProcess>(*s_window);
  }
  static void TearDownTestSuite() {
    s_process.reset();
    SharedMainWindow::TearDownTestSuite();
  }

protected:
  void SetUp() override {
    ASSERT_TRUE(ShownActive(window, kLimit)) << "the window is not active";
    mouse = std::make_unique<UserMouse>(window);
    ASSERT_TRUE(mouse->Ready()) << "no connection to the X server";
  }

  static inline std::unique_ptr<TfmProcess> s_process;
  std::unique_ptr<UserMouse> mouse;
};

// Closed before the window system has shown it, the progress window is
// activated all the same, later, while hidden (on an X server: once the
// window manager has mapped the window it had been asked to show). The
// main window must then have the keyboard back and act on clicks, as
// before the read-out.
TEST_F(ProgressWindowFlash, aProgressWindowClosedAsItOpensLeavesTheMainWindowActingOnClicks) {
  auto& inA = Get<TRzBmpButton>(QStringLiteral("rzbMenuInA"));
  auto& inB = Get<TRzBmpButton>(QStringLiteral("rzbMenuInB"));
  inA.Click();
  ASSERT_FALSE(inB.Down());
  HiddenActivations late(*s_process);
  // The read-out ends before the window system's events of the showing
  // are handled. On a busy machine the window manager may have shown the
  // window by then, and nothing comes late: the read-out runs again.
  for (int attempt = 0; attempt < kAttempts && late.count == 0; ++attempt) {
    QTimer::singleShot(0, &window, [this] { window.CloseProgress(); });
    window.ShowProgressModal();
    ASSERT_FALSE(s_process->isVisible());
    if (OnX()) {
      WindowManagerRoundTrip manager;
      ASSERT_TRUE(manager.Connected()) << "no connection to the X server";
      ASSERT_TRUE(manager.Complete(kLimit)) << "the window manager did not answer";
    }
    ProcessEventsUntil([&late] { return late.count > 0; }, kAttemptLimit);
  }
  ASSERT_GT(late.count, 0) << "the window system never activated the hidden progress window";
  EXPECT_TRUE(ProcessEventsUntil([this] { return window.isActiveWindow(); }, kLimit))
      << "the hidden progress window kept the activation";
  mouse->Click(inB.mapToGlobal(inB.rect().center()));
  EXPECT_TRUE(ProcessEventsUntil([&inB] { return inB.Down(); }, kLimit)) << "a click on a page button did nothing";
  inA.Click();
}

}  // namespace
