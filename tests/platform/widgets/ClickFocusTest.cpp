#include <chrono>
#include <string>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TComboBox.h"
#include "platform/widgets/TCustomControl.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TListBox.h"
#include "platform/widgets/TMemo.h"
#include "platform/widgets/TRadioButton.h"
#include "platform/widgets/TValueListEditor.h"
#include "tests/support/ProcessEventsUntil.h"

using namespace std::chrono_literals;

namespace {

/// A form as a user meets it: a panel with a label on it (one of them a tab
/// stop), a plain windowed control, and the standard controls, the focus
/// on a check box. Clicks enter as the window system's events to the form's
/// window, which hands each to the control under the point.
class ClickFocus : public ::testing::Test {
protected:
  void SetUp() override {
    form.SetBounds(0, 0, 640, 200);
    panel = Place(new TCustomControl(&form), 10, 10, 150, 80);
    label = new TLabel(panel);
    label->SetCaption(QStringLiteral("Level"));
    label->SetBounds(10, 10, 60, 16);
    tabStopPanel = Place(new TCustomControl(&form), 170, 10, 100, 80);
    tabStopPanel->SetTabStop(true);
    plain = Place(new TWinControl(&form), 280, 10, 60, 80);
    home = Place(new TCheckBox(&form), 350, 10, 80, 20);
    edit = Place(new TEdit(&form), 10, 100, 80, 24);
    memo = Place(new TMemo(&form), 100, 100, 80, 60);
    list = Place(new TListBox(&form), 190, 100, 80, 60);
    combo = Place(new TComboBox(&form), 280, 100, 80, 24);
    combo->SetItems({QStringLiteral("one"), QStringLiteral("two")});
    check = Place(new TCheckBox(&form), 370, 100, 80, 20);
    radio = Place(new TRadioButton(&form), 370, 130, 80, 20);
    values = Place(new TValueListEditor(&form), 460, 100, 150, 80);
    values->SetRows({QStringLiteral("U01")}, {QStringLiteral("Default")});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(ProcessEventsUntil([this] { return form.isActiveWindow(); }, 5s));
  }

  template <class T>
  static T* Place(T* control, int left, int top, int width, int height) {
    control->SetBounds(left, top, width, height);
    return control;
  }

  /// Clicks at `at` of `control` through the form's window.
  void Click(TControl& control, QPoint at) {
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, control.mapTo(&form, at));
  }

  TForm form;
  TCustomControl* panel = nullptr;
  TLabel* label = nullptr;
  TCustomControl* tabStopPanel = nullptr;
  TWinControl* plain = nullptr;
  TCheckBox* home = nullptr;
  TEdit* edit = nullptr;
  TMemo* memo = nullptr;
  TListBox* list = nullptr;
  TComboBox* combo = nullptr;
  TCheckBox* check = nullptr;
  TRadioButton* radio = nullptr;
  TValueListEditor* values = nullptr;
};

TEST_F(ClickFocus, aClickOnAPanelALabelOrAPlainWindowedControlLeavesTheFocusWhereItWas) {
  const struct {
    const char* what;
    TControl* control;
    QPoint at;
  } cases[] = {
      {"the form", &form, {600, 40}},
      {"a panel", panel, {120, 60}},
      {"a label on the panel", label, {5, 5}},
      {"a panel that is a tab stop", tabStopPanel, {50, 40}},
      {"a plain windowed control", plain, {30, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    home->SetFocus();
    ASSERT_TRUE(home->Focused());
    Click(*c.control, c.at);
    EXPECT_EQ(QApplication::focusWidget(), home);
  }
}

// With or without a tab stop: a box that Tab passes by still takes the
// keyboard when clicked.
TEST_F(ClickFocus, aClickOnAStandardControlGivesItTheFocusWhateverItsTabStop) {
  const struct {
    const char* what;
    TWinControl* control;
    QPoint at;
  } cases[] = {
      {"an edit", edit, {40, 12}},
      {"a memo", memo, {40, 30}},
      {"a list box", list, {40, 30}},
      {"a combo box", combo, {40, 12}},
      {"a check box", check, {6, 10}},
      {"a radio button", radio, {6, 10}},
      {"a value list", values, {60, 30}},
  };
  for (const bool tabStop : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (tabStop ? ", a tab stop" : ", no tab stop"));
      c.control->SetTabStop(tabStop);
      home->SetFocus();
      ASSERT_TRUE(home->Focused());
      Click(*c.control, c.at);
      // A combo box's click opens its list.
      if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
      }
      const QWidget* focus = QApplication::focusWidget();
      EXPECT_TRUE(focus == c.control || c.control->isAncestorOf(focus));
    }
  }
}

}  // namespace
