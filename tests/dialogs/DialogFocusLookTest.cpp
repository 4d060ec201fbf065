#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "dialogs/TfmAbout.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmInOutSelect.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmLockConfirm.h"
#include "dialogs/TfmLockMode.h"
#include "dialogs/TfmSourceSelect.h"
#include "dialogs/TfmTest.h"
#include "platform/widgets/TComboBox.h"
#include "platform/widgets/TRadioButton.h"
#include "protocol/CommandCodes.h"
#include "tests/dialogs/RecordingDialogHost.h"
#include "tests/support/FocusLook.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

/// Shows `form` as its opener does and waits until it is the active window.
bool ShowDialogActive(TForm& form) {
  form.ShowOver(nullptr);
  return ProcessEventsUntil([&form] { return form.isActiveWindow(); }, 10s);
}

bool ShowsColour(const QImage& image, TColor colour) {
  const QRgb wanted = ToQColor(colour).rgb();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == wanted) {
        return true;
      }
    }
  }
  return false;
}

/// A key pressed and released where the keyboard sends it: to the focus.
void PressKeyAtFocus(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

using DialogMaker = std::function<std::unique_ptr<TForm>(RecordingDialogHost&)>;

template <typename T>
DialogMaker DialogOf() {
  return [](RecordingDialogHost& host) { return std::make_unique<T>(host); };
}

}  // namespace

// The forms' bitmap buttons show no focus: focused by a click or by the
// keys, a button looks as it does without the focus (no dotted rectangle
// round its caption, no focused face).
TEST(DialogFocusLook, aFormsBitmapButtonLooksTheSameWithTheFocus) {
  const struct {
    const char* name;
    DialogMaker make;
  } dialogs[] = {
      {"quit question", DialogOf<TfmExit>()},          {"information", DialogOf<TfmInformation>()},
      {"lock confirmation", DialogOf<TfmLockConfirm>()}, {"factory default", DialogOf<TfmFactory>()},
      {"lock mode", DialogOf<TfmLockMode>()},          {"about", DialogOf<TfmAbout>()},
      {"copy", DialogOf<TfmCopy>()},                   {"in/out select", DialogOf<TfmInOutSelect>()},
      {"source select", DialogOf<TfmSourceSelect>()},  {"test tone", DialogOf<TfmTest>()},
      {"link", DialogOf<TfmLinkSel>()},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    RecordingDialogHost host;
    const std::unique_ptr<TForm> form = d.make(host);
    ASSERT_TRUE(ShowDialogActive(*form));
    int buttons = 0;
    for (QWidget* child : form->findChildren<QWidget*>()) {
      // The controls have no meta-object of their own: findChildren cannot tell them apart.
      auto* button = dynamic_cast<TRzBmpButton*>(child);
      if (button == nullptr || !button->isVisible() || !button->Enabled()) {
        continue;
      }
      SCOPED_TRACE(button->Name().toStdString());
      ++buttons;
      const QImage without = LookWithFocusOn(*button, *form);
      ASSERT_FALSE(without.isNull());
      EXPECT_EQ(LookWithFocusOn(*button, *button), without);
    }
    EXPECT_GT(buttons, 0);
    form->Close();
  }
}

// The selection dialogs open on their first control, which shows it holds
// the focus as its kind does: a list its text selected (in the highlight
// colours), a radio button a dotted frame round its caption, which the
// arrow keys then move through the group.
TEST(DialogFocusLook, theSelectionDialogsOpenOnTheirFirstControlShowingTheFocus) {
  RecordingDialogHost host;
  const struct {
    const char* name;
    DialogMaker make;
    const char* first;
  } lists[] = {
      {"in/out select", DialogOf<TfmInOutSelect>(), "cbInABSel"},
      {"source select", DialogOf<TfmSourceSelect>(), "cbInA"},
  };
  for (const auto& d : lists) {
    SCOPED_TRACE(d.name);
    const std::unique_ptr<TForm> form = d.make(host);
    ASSERT_TRUE(ShowDialogActive(*form));
    auto* list = dynamic_cast<TComboBox*>(form->focusWidget() != nullptr ? form->focusWidget()->parentWidget() : nullptr);
    ASSERT_NE(list, nullptr) << "the focus is on no list";
    EXPECT_EQ(list->Name().toStdString(), d.first);
    EXPECT_TRUE(ShowsColour(LookWithFocusOn(*list, *list), clHighlight)) << "its text is not shown selected";
    EXPECT_FALSE(ShowsColour(LookWithFocusOn(*list, *form), clHighlight)) << "shown selected without the focus";
    form->Close();
  }

  TfmTest tone(host);
  ASSERT_TRUE(ShowDialogActive(tone));
  ASSERT_EQ(QApplication::focusWidget(), tone.rbAnalogIn);
  const QImage unfocused = LookWithFocusOn(*tone.rbAnalogIn, tone);
  const QImage focused = LookWithFocusOn(*tone.rbAnalogIn, *tone.rbAnalogIn);
  ASSERT_FALSE(focused.isNull());
  EXPECT_NE(focused, unfocused) << "the focus is not shown";
  PressKeyAtFocus(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), tone.rbPinkNoise);
  EXPECT_TRUE(tone.rbPinkNoise->Checked());
  EXPECT_EQ(tone.SignalMode, 1);
  // Pink noise, the first frequency, level 40.
  EXPECT_EQ(host.sent, (std::vector<RecordingDialogHost::Sent>{{CMD_WORK_MODE, {1, 0, 40}, true}}));
  PressKeyAtFocus(Qt::Key_Up);
  PressKeyAtFocus(Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), tone.rbSineWave) << "Up from the first goes round to the last";
  EXPECT_TRUE(tone.rbSineWave->Checked());
  tone.Close();
}
