#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/ProgramDialogs.h"
#include "dialogs/TfmAbout.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmProcess.h"
#include "tests/app/HeldWindowManager.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/UserMouse.h"
#include "tests/link/support/FakeLinkTransport.h"
#include "tests/support/HiddenActivations.h"
#include "tests/support/ProcessEventsUntil.h"
#include "platform/widgets/WidgetOfWindow.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

// Dialogs shown and hidden in the orders a relink makes on a busy machine,
// on an X server whose window manager is the test's (app/CMakeLists.txt runs
// this suite under Xvfb with no other manager): the keyboard stays with the
// main window all along, as when the manager handles the program's request
// to activate a dialog only after the dialog has gone, or maps a dialog
// only after the program has withdrawn it. Qt takes its own request as the
// activation of the dialog. Once the dialogs are hidden, the main window
// must be Qt's active window again and act on a user's click.

constexpr auto kLimit = 30s;

QString NameOf(const QWindow* window) {
  const QWidget* top = WidgetOf(window);
  if (top == nullptr) {
    return QStringLiteral("none");
  }
  return top->objectName() + (top->isVisible() ? QString() : QStringLiteral(" (hidden)"));
}

/// Runs `step` from the event loop once `condition` holds (at the latest
/// after kLimit, so that a modal loop still ends); `reached` tells which.
void When(std::function<bool()> condition, std::function<void()> step, bool& reached) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll,
                   [poll, condition, step, &reached, deadline = QDeadlineTimer(kLimit)] {
                     if (condition() || deadline.hasExpired()) {
                       reached = condition();
                       poll->stop();
                       poll->deleteLater();
                       step();
                     }
                   });
  poll->start(5);
}

bool Active(const QWidget* form) { return form->isVisible() && form->isActiveWindow(); }

/// The main window with every dialog, shown by the test's window manager.
class HiddenFocusOnX : public SharedMainWindow<FakeLinkTransportFactory> {
public:
  static void SetUpTestSuite() {
    if (!OnX()) {
      return;
    }
    // The manager first: Qt reads what it supports when told it changed.
    s_manager = std::make_unique<HeldWindowManager>();
    SharedMainWindow::SetUpTestSuite();
    s_dialogs = std::make_unique<ProgramDialogs>(*s_window);
  }
  static void TearDownTestSuite() {
    s_dialogs.reset();
    SharedMainWindow::TearDownTestSuite();
    s_manager.reset();
  }

protected:
  void SetUp() override {
    if (!OnX()) {
      GTEST_SKIP() << "needs an X server with no window manager (xcb platform)";
    }
    ASSERT_TRUE(s_manager->Managing()) << "another window manager runs on the display";
    window.show();
    ASSERT_TRUE(ProcessEventsUntil([this] { return window.windowHandle()->isExposed(); }, kLimit))
        << "the main window was not mapped";
    mouse = std::make_unique<UserMouse>(window);
    ASSERT_TRUE(mouse->Ready()) << "no connection to the X server";
  }

  HeldWindowManager& Manager() { return *s_manager; }
  xcb_window_t MainId() { return static_cast<xcb_window_t>(window.winId()); }
  /// The progress window is shown and the manager holds back mapping it.
  bool ProgressShownAndHeld() {
    return fmProcess->isVisible() && Manager().Holding(static_cast<xcb_window_t>(fmProcess->winId()));
  }

  /// The progress window is shown modally and hidden before the manager
  /// maps it; the manager then maps it all the same and Qt hears of its
  /// activation after it was hidden.
  void FlashTheProgressWindow(bool& reached) {
    HiddenActivations late(*fmProcess);
    Manager().Hold(true);
    When([this] { return ProgressShownAndHeld(); }, [this] { window.CloseProgress(); }, reached);
    window.ShowProgressModal();
    Manager().Release();
    Manager().Hold(false);
    reached = reached && ProcessEventsUntil([&late] { return late.count > 0; }, kLimit);
  }

  /// The keyboard comes to the main window from nowhere, as at a start.
  void GiveTheMainWindowTheKeyboard() {
    Manager().Hold(false);
    Manager().Focus(XCB_NONE);
    ASSERT_TRUE(ProcessEventsUntil([] { return QGuiApplication::focusWindow() == nullptr; }, kLimit))
        << "the focus window is still " << NameOf(QGuiApplication::focusWindow()).toStdString();
    Manager().Focus(MainId());
    ASSERT_TRUE(ProcessEventsUntil([this] { return window.isActiveWindow(); }, kLimit)) << "the window is not active";
  }

  /// Qt counts the main window active again, the keyboard never having left
  /// it, and a click on a page button made through the X server changes
  /// the page.
  void ExpectTheMainWindowActsOnClicks() {
    EXPECT_EQ(Manager().ServerFocus(), MainId()) << "the X keyboard left the main window";
    EXPECT_TRUE(ProcessEventsUntil(
        [this] { return window.isActiveWindow() && QGuiApplication::focusWindow() == window.windowHandle(); },
        kLimit))
        << "the focus window is " << NameOf(QGuiApplication::focusWindow()).toStdString() << ", the active window "
        << (QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->objectName().toStdString()
                                                    : std::string("none"));
    auto& inA = Get<TRzBmpButton>(QStringLiteral("rzbMenuInA"));
    auto& inB = Get<TRzBmpButton>(QStringLiteral("rzbMenuInB"));
    mouse->Click(inB.mapToGlobal(inB.rect().center()));
    EXPECT_TRUE(ProcessEventsUntil([&inB] { return inB.Down(); }, kLimit)) << "a click on a page button did nothing";
    inA.Click();
  }

  static inline std::unique_ptr<HeldWindowManager> s_manager;
  static inline std::unique_ptr<ProgramDialogs> s_dialogs;
  std::unique_ptr<UserMouse> mouse;
};

TEST_F(HiddenFocusOnX, dialogsHiddenInARelinksOrdersLeaveTheMainWindowActiveAndActingOnClicks) {
  const struct {
    const char* what;
    std::function<void(bool& reached)> play;
  } cases[] = {
      {"the search window hidden once Qt took its activation",
       [](bool& reached) {
         When([] { return Active(fmNetwork); }, [] { fmNetwork->HideDialog(); }, reached);
         fmNetwork->ShowModal(&*s_window);
       }},
      {"the progress window hidden before the manager mapped it",
       [this](bool& reached) { FlashTheProgressWindow(reached); }},
      {"the search window hidden as the progress window opens and closes within its loop",
       [this](bool& reached) {
         When(
             [] { return Active(fmNetwork); },
             [this, &reached] {
               fmNetwork->HideDialog();
               When([] { return Active(fmProcess); }, [this] { window.CloseProgress(); }, reached);
               window.ShowProgressModal();
             },
             reached);
         fmNetwork->ShowModal(&*s_window);
       }},
      {"the progress window shown modally as the About box hides",
       [this](bool& reached) {
         bool closed = false;
         When([] { return Active(fmAbout); }, [] { fmAbout->Close(); }, closed);
         fmAbout->ShowModal(&*s_window);
         When([] { return Active(fmProcess); }, [this] { window.CloseProgress(); }, reached);
         window.ShowProgressModal();
         reached = reached && closed;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveTheMainWindowTheKeyboard();
    bool reached = false;
    c.play(reached);
    ASSERT_TRUE(reached) << "the order was not made";
    ASSERT_FALSE(fmNetwork->isVisible() || fmProcess->isVisible() || fmAbout->isVisible());
    ExpectTheMainWindowActsOnClicks();
  }
}

// The unit-file download shows the progress window with a plain show: at a
// prompt unit, whose read-out never showed it, that is its first showing;
// else it may come after a read-out's progress window was hidden before the
// manager mapped it. Either way it stands above the main window, not above
// no window of the program's (Qt's hidden client leader).
TEST_F(HiddenFocusOnX, aProgressWindowShownByAPlainShowStandsAboveTheMainWindow) {
  const struct {
    const char* what;
    std::function<void(bool& reached)> before;
  } cases[] = {
      {"at its first showing",
       [](bool& reached) {
         s_dialogs.reset();
         s_dialogs = std::make_unique<ProgramDialogs>(*s_window);
         reached = fmProcess->windowHandle() == nullptr;
       }},
      {"after a flash", [this](bool& reached) { FlashTheProgressWindow(reached); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveTheMainWindowTheKeyboard();
    bool reached = false;
    c.before(reached);
    ASSERT_TRUE(reached) << "the order was not made";
    ASSERT_TRUE(ProcessEventsUntil([this] { return window.isActiveWindow(); }, kLimit)) << "the window is not active";
    fmProcess->ShowModeless();
    const auto progress = static_cast<xcb_window_t>(fmProcess->winId());
    EXPECT_TRUE(ProcessEventsUntil([] { return fmProcess->windowHandle()->isExposed(); }, kLimit));
    EXPECT_EQ(Manager().TransientFor(progress), MainId()) << "the progress window belongs to no window";
    window.CloseProgress();
  }
}

}  // namespace
