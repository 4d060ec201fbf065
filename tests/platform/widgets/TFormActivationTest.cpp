#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TForm.h"
#include "tests/support/HiddenActivations.h"
#include "tests/support/ProcessEventsUntil.h"
#include "platform/widgets/WidgetOfWindow.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kLimit = 30s;

/// The name of `window` for failure messages.
std::string NameOf(const QWidget* window) {
  if (window == nullptr) {
    return "none";
  }
  return window->objectName().toStdString() + (window->isVisible() ? " (shown)" : " (hidden)");
}

/// A main window and a dialog over it, each with the keyboard on a control
/// of its own, and a dialog (a progress window, say) that shows above one
/// of them for a moment.
class TFormActivation : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto [form, name] : {std::pair{&mainWindow, "mainWindow"}, std::pair{&other, "other"}}) {
      form->SetName(QLatin1String(name));
      auto* box = new TCheckBox(form);
      box->SetName(QLatin1String(name) + QStringLiteral("Box"));
    }
    flashing.SetName(QStringLiteral("flashing"));
    TForm::SetMainForm(&mainWindow);
    mainWindow.show();
    ASSERT_TRUE(Activate(mainWindow));
  }
  void TearDown() override {
    other.Close();
    TForm::SetMainForm(nullptr);
  }

  static bool Activate(TForm& form) {
    form.activateWindow();
    return ProcessEventsUntil([&form] { return form.isActiveWindow(); }, kLimit);
  }
  /// Whether `form` is the active window with the keyboard on its control.
  static bool HasTheKeyboard(TForm& form) {
    return QApplication::activeWindow() == &form && QApplication::focusWidget() != nullptr &&
           QApplication::focusWidget()->parentWidget() == &form;
  }

  TForm mainWindow;
  TForm other;
  TForm flashing;
};

// The window system activates a window it shows some time after the
// program asked for it: on an X server once the window manager has mapped
// it (and a manager that has the map request before the hiding maps the
// window all the same), on the offscreen platform once its queued events
// are handled. A dialog hidden before then (a read-out's progress window
// that the read-out's end closes at once) is activated while hidden, and
// the window system tells the program nothing more: the keyboard stays
// where it was. The program must not go on counting the hidden dialog as
// its active window, or no control of the window the user sees would take
// the focus or act on a click again.
TEST_F(TFormActivation, aDialogHiddenBeforeTheWindowSystemActivatesItLeavesTheWindowBelowItActive) {
  const struct {
    const char* what;
    TForm& below;
    std::function<void(TForm& below)> flash;
  } cases[] = {
      {"a modal showing ended at once", mainWindow,
       [this](TForm& below) {
         // Ended by the first thing the modal loop handles, before the
         // window system's activation of the dialog.
         QTimer::singleShot(0, &flashing, [this] {
           flashing.SetModalResult(mrOk);
           flashing.SetVisible(false);
         });
         flashing.ShowModal(&below);
       }},
      {"a showing closed at once", mainWindow,
       [this](TForm& below) {
         flashing.ShowOver(&below);
         flashing.Close();
       }},
      {"a showing over another dialog closed at once", other,
       [this](TForm& below) {
         flashing.ShowOver(&below);
         flashing.Close();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c.below != &mainWindow) {
      c.below.ShowOver(&mainWindow);
    }
    ASSERT_TRUE(Activate(c.below));
    c.below.SelectFirst();
    HiddenActivations late(flashing);
    c.flash(c.below);
    ASSERT_FALSE(flashing.isVisible());
    // What the window system queued for the dialog's showing.
    QCoreApplication::processEvents();
    ASSERT_EQ(late.count, 1) << "the window system did not activate the hidden dialog";
    EXPECT_TRUE(ProcessEventsUntil([&c] { return HasTheKeyboard(c.below); }, kLimit))
        << "the active window is " << NameOf(QApplication::activeWindow());
    // Shown again by a plain show (a transfer's progress window), it stands
    // above the same window.
    EXPECT_EQ(flashing.windowHandle()->transientParent(), c.below.windowHandle()) << "the dialog lost its owner";
    other.Close();
  }
}

/// Runs `step` from the event loop once `form` is the active window (at the
/// latest after kLimit, so that a modal loop still ends).
void WhenActive(TForm& form, std::function<void()> step) {
  auto* poll = new QTimer(&form);
  QObject::connect(poll, &QTimer::timeout, &form, [poll, &form, deadline = QDeadlineTimer(kLimit), step] {
    if (form.isActiveWindow() || deadline.hasExpired()) {
      poll->stop();
      poll->deleteLater();
      step();
    }
  });
  poll->start(5);
}

// A dialog the window system has activated and the program hides: Qt then
// counts no window active, and only the window system's word that the
// keyboard has moved changes that. On an X server none comes when the
// window manager had not yet given the dialog the keyboard (the offscreen
// platform never gives one). Whatever the order in which two dialogs show
// and hide, the window the user is back at must have the keyboard, and
// each dialog must keep the window it stands above.
TEST_F(TFormActivation, whateverOrderDialogsShowAndHideInTheWindowLeftHasTheKeyboard) {
  const struct {
    const char* what;
    std::function<void()> play;
    /// Each dialog and the window it stands above.
    std::vector<std::pair<TForm*, TForm*>> owners;
  } cases[] = {
      {"an active dialog hidden",
       [this] {
         other.ShowOver(&mainWindow);
         ASSERT_TRUE(ProcessEventsUntil([this] { return other.isActiveWindow(); }, kLimit));
         other.Close();
       },
       {{&other, &mainWindow}}},
      {"a modal dialog shown as an active one hides",
       [this] {
         other.ShowOver(&mainWindow);
         ASSERT_TRUE(ProcessEventsUntil([this] { return other.isActiveWindow(); }, kLimit));
         WhenActive(flashing, [this] { flashing.SetModalResult(mrOk); });
         other.Close();
         flashing.ShowModal(&mainWindow);
       },
       {{&other, &mainWindow}, {&flashing, &mainWindow}}},
      {"a modal dialog shown from within another's modal loop, each closed in turn",
       [this] {
         WhenActive(other, [this] {
           WhenActive(flashing, [this] { flashing.SetModalResult(mrOk); });
           flashing.ShowModal(&other);
           EXPECT_TRUE(ProcessEventsUntil([this] { return HasTheKeyboard(other); }, kLimit))
               << "the dialog below: the active window is " << NameOf(QApplication::activeWindow());
           other.SetModalResult(mrOk);
         });
         other.ShowModal(&mainWindow);
       },
       {{&other, &mainWindow}, {&flashing, &other}}},
      {"a modal dialog below, its close asked for, hidden as the one opened above it closes",
       [this] {
         WhenActive(other, [this] {
           // As a search that has found its unit closes while the read-out
           // opens its progress window from within the search's loop.
           other.SetModalResult(mrOk);
           WhenActive(flashing, [this] {
             flashing.SetModalResult(mrOk);
             flashing.SetVisible(false);
           });
           flashing.ShowModal(&other);
         });
         other.ShowModal(&mainWindow);
       },
       {{&other, &mainWindow}, {&flashing, &other}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Activate(mainWindow));
    mainWindow.SelectFirst();
    c.play();
    ASSERT_FALSE(other.isVisible());
    ASSERT_FALSE(flashing.isVisible());
    EXPECT_TRUE(ProcessEventsUntil([this] { return HasTheKeyboard(mainWindow); }, kLimit))
        << "the active window is " << NameOf(QApplication::activeWindow()) << ", the focus window "
        << NameOf(WidgetOf(QGuiApplication::focusWindow()));
    for (const auto& [dialog, owner] : c.owners) {
      EXPECT_EQ(dialog->windowHandle()->transientParent(), owner->windowHandle())
          << dialog->objectName().toStdString() << " lost its owner";
    }
  }
}

}  // namespace
