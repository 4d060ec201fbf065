#include <chrono>
#include <functional>
#include <string>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TForm.h"
#include "tests/support/HiddenActivations.h"
#include "tests/support/ProcessEventsUntil.h"

using namespace std::chrono_literals;

namespace {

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
    return ProcessEventsUntil([&form] { return form.isActiveWindow(); }, 5s);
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
    EXPECT_TRUE(ProcessEventsUntil([&c] { return HasTheKeyboard(c.below); }, 5s))
        << "the active window is " << NameOf(QApplication::activeWindow());
    other.Close();
  }
}

}  // namespace
