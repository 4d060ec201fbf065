/*
 * Drives TRzButton with simulated keys and mouse input and with direct calls. It checks the
 * grouped down state, the pressed look at the bottom edge, modal results, the painted face of a
 * coloured non-themed button, and double clicks. Every button is created on the fixture's panel,
 * which sits on a form the fixture holds in a unique_ptr. SetUp must show and activate the form
 * first, because focus and key delivery need a visible, active window.
 */
#include <memory>

#include <QTimer>

#include "platform/widgets/TForm.h"
#include "tests/widgets/support/WidgetInput.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/panels/TRzPanel.h"
#include "widgets/panelset/ShadeSystem.h"

#include <gtest/gtest.h>

namespace {
// Each test gets a fresh 300 x 200 form with a panel filling it. The raw panel and button pointers
// are created with a parent and are never deleted by the tests, so they are only used within one
// test.
struct ButtonFixture : ::testing::Test {
  std::unique_ptr<TForm> form = std::make_unique<TForm>();
  TRzPanel* panel = new TRzPanel(form.get());
  void SetUp() override {
    form->SetBounds(0, 0, 300, 200);
    panel->SetBounds(0, 0, 300, 200);
    // ASSERT_TRUE inside SetUp stops the test before its body when the form cannot be shown
    // active, since key and mouse input would not reach the buttons.
    ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  }
  // Buttons with the same nonzero group index behave as one group. The top argument lets a test
  // stack buttons 30 pixels apart so that they don't overlap.
  TRzButton* NewButton(int groupIndex, int top = 0) {
    auto* button = new TRzButton(panel);
    button->SetBounds(10, top, 75, 25);
    button->SetGroupIndex(groupIndex);
    return button;
  }
};

// Space on the focused up button of group 1 presses it and releases the one that was down. A
// second Space on the first button swaps them back, and counting both presses brings clicks to 2.
TEST_F(ButtonFixture, Space_onTheUpButtonOfAGroup_makesItDownAndReleasesTheOther) {
  TRzButton* first = NewButton(1);
  TRzButton* second = NewButton(1, 30);
  first->SetDown(true);
  int clicks = 0;
  first->OnClick = [&clicks](TObject*) { ++clicks; };
  second->OnClick = [&clicks](TObject*) { ++clicks; };
  second->SetFocus();
  WidgetInput::KeyClick(second, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(second->Down());
  EXPECT_FALSE(first->Down());
  EXPECT_EQ(second->State(), TButtonState::bsExclusive);
  first->SetFocus();
  WidgetInput::KeyClick(first, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(first->Down());
  EXPECT_FALSE(second->Down());
}

// With group 0, SetDown(true) is ignored. In group 3 a down button cannot be set up again until
// AllowAllUp is turned on.
TEST_F(ButtonFixture, Down_isAlwaysFalseWithoutAGroupAndStaysForARadioButton) {
  TRzButton* lone = NewButton(0);
  lone->SetDown(true);
  EXPECT_FALSE(lone->Down());
  TRzButton* radio = NewButton(3, 30);
  radio->SetDown(true);
  radio->SetDown(false);
  EXPECT_TRUE(radio->Down());
  radio->SetAllowAllUp(true);
  radio->SetDown(false);
  EXPECT_FALSE(radio->Down());
}

// The client rows run from 0 to ClientHeight - 1, so y == ClientHeight is just outside. Dragging
// there still shows the pressed look, but releasing there does not click. A click at ClientHeight
// - 1 is inside and counts.
TEST_F(ButtonFixture, Release_onTheBottomEdge_showsThePressedLookButDoesNotClick) {
  TRzButton* button = NewButton(0);
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  WidgetInput::Press(button, QPoint(5, 5));
  EXPECT_TRUE(button->ShowingDownVersion());
  WidgetInput::Move(button, QPoint(5, button->ClientHeight()));
  EXPECT_TRUE(button->ShowingDownVersion());
  WidgetInput::Release(button, QPoint(5, button->ClientHeight()));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->ShowingDownVersion());
  WidgetInput::Click(button, QPoint(5, button->ClientHeight() - 1));
  EXPECT_EQ(clicks, 1);
}

// ShowModal runs its own loop, so each Click is queued with a zero-delay timer that fires once
// that loop is running. The first run returns the button's ModalResult, mrIgnore. The second
// returns the mrYes that the handler set.
TEST_F(ButtonFixture, Click_onAModalForm_closesItWithTheButtonsResultUnlessTheHandlerSetsAnother) {
  TForm dialog;
  dialog.SetBounds(0, 0, 120, 80);
  auto* button = new TRzButton(&dialog);
  button->SetModalResult(mrIgnore);
  QTimer::singleShot(0, button, [button] { button->Click(); });
  EXPECT_EQ(dialog.ShowModal(), mrIgnore);
  button->OnClick = [&dialog](TObject*) { dialog.SetModalResult(mrYes); };
  QTimer::singleShot(0, button, [button] { button->Click(); });
  EXPECT_EQ(dialog.ShowModal(), mrYes);
}

// With theme awareness off, the button paints its own face: the lighter shade of lime at the
// top-left, the darker shade at the bottom-right, and plain lime inside. Masking with 0xFFFFFF
// drops the alpha byte before the colours are compared.
TEST_F(ButtonFixture, ColouredBypassButton_drawsAShadedBorderAndFillsItsFace) {
  TRzButton* button = NewButton(0);
  button->SetThemeAware(false);
  button->SetColor(clLime);
  const QImage image = button->grab().toImage();
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, ColorToQRgb(Rz::LighterShade(clLime, 100)) & 0xFFFFFF);
  EXPECT_EQ(image.pixel(button->Width() - 1, button->Height() - 1) & 0xFFFFFF,
            ColorToQRgb(Rz::DarkerShade(clLime, 100)) & 0xFFFFFF);
  EXPECT_EQ(image.pixel(4, 4) & 0xFFFFFF, ColorToQRgb(clLime) & 0xFFFFFF);
}

// In group 2 with AllowAllUp on, both clicks of the double click toggle the button. That gives 2
// clicks and leaves it up again.
TEST_F(ButtonFixture, DoubleClick_secondClickPressesToo) {
  TRzButton* button = NewButton(2);
  button->SetAllowAllUp(true);
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  WidgetInput::DoubleClick(button, QPoint(5, 5));
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(button->Down());
}

}  // namespace
