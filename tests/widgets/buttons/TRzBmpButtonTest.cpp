/*
 * Tests the bitmap button's grouping, clicks, sizing and faces on a shown form. The fixture shows
 * a 400 by 300 form with a panel, creates 60 by 24 buttons on a parent with a group index, and
 * counts their clicks. Pixels are read from a grab of the widget with alpha masked off, and
 * expected colours are masked the same way.
 */
#include <memory>

#include <QTimer>

#include "platform/drawing/TCanvas.h"
#include "platform/widgets/TForm.h"
#include "tests/widgets/support/WidgetInput.h"
#include "widgets/buttons/ButtonFaces.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/panels/TRzPanel.h"

#include <gtest/gtest.h>

namespace {
// A w by h bitmap filled with one colour, used as a button face.
std::unique_ptr<TBitmap> Solid(int w, int h, TColor color) {
  auto bitmap = std::make_unique<TBitmap>(w, h);
  bitmap->Canvas().Brush().SetColor(color);
  bitmap->Canvas().FillRect(Rect(0, 0, w, h));
  return bitmap;
}

// Masking with 0xFFFFFF drops alpha, so only red, green and blue are compared.
QRgb PixelOf(QWidget* w, int x, int y) { return w->grab().toImage().pixel(x, y) & 0xFFFFFF; }
QRgb Rgb(TColor c) { return ColorToQRgb(c) & 0xFFFFFF; }

struct BmpButtonFixture : ::testing::Test {
  std::unique_ptr<TForm> form = std::make_unique<TForm>();
  // Created with the form as its owner.
  TRzPanel* panel = new TRzPanel(form.get());
  int clicks = 0;

  void SetUp() override {
    form->SetBounds(0, 0, 400, 300);
    panel->SetBounds(0, 0, 400, 150);
    // The form is shown and made active so that the simulated mouse input reaches the buttons.
    ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  }
  TRzBmpButton* NewButton(TWinControl* parent, int group, int left = 0) {
    auto* button = new TRzBmpButton(parent);
    // Stretch mode, so the 60 by 24 bounds hold whatever faces are set.
    button->SetButtonSize(TBtnSize::bszStretchToButton);
    button->SetBounds(left, 0, 60, 24);
    button->SetGroupIndex(group);
    button->OnClick = [this](TObject*) { ++clicks; };
    return button;
  }
  void ClickOn(TRzBmpButton* button) { WidgetInput::Click(button, QPoint(5, 5)); }
};

TEST_F(BmpButtonFixture, RadioGroup_clickSelectsOneAndTheSelectedOneStaysDown) {
  TRzBmpButton* a = NewButton(panel, 1, 0);
  TRzBmpButton* b = NewButton(panel, 1, 70);
  TRzBmpButton* c = NewButton(panel, 1, 140);
  a->SetDown(true);
  // Clicking b takes the down state from a, which is in the same group.
  ClickOn(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_FALSE(c->Down());
  // A second click on the down button keeps it down, because AllowAllUp is off; it still counts as
  // a click.
  ClickOn(b);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicks, 2);
  // Without AllowAllUp, SetDown(false) cannot raise the last down button of a group.
  b->SetDown(false);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(b->State(), TButtonState::bsExclusive);
}

TEST_F(BmpButtonFixture, Toggle_withItsOwnGroupAndAllowAllUp_flipsOnEveryClick) {
  TRzBmpButton* toggle = NewButton(panel, 2);
  toggle->SetAllowAllUp(true);
  ClickOn(toggle);
  EXPECT_TRUE(toggle->Down());
  ClickOn(toggle);
  EXPECT_FALSE(toggle->Down());
  EXPECT_EQ(clicks, 2);
}

TEST_F(BmpButtonFixture, Down_withoutGroup_isNeverTrue) {
  TRzBmpButton* plain = NewButton(panel, 0);
  // Group 0 means no group: neither SetDown nor a click leaves the button down.
  plain->SetDown(true);
  ClickOn(plain);
  EXPECT_FALSE(plain->Down());
  EXPECT_EQ(plain->State(), TButtonState::bsUp);
}

TEST_F(BmpButtonFixture, Groups_areKeptPerParentAndShareAllowAllUp) {
  auto* other = new TRzPanel(form.get());
  other->SetBounds(0, 160, 400, 100);
  TRzBmpButton* here = NewButton(panel, 1);
  TRzBmpButton* mate = NewButton(panel, 1, 70);
  // Same group index but another parent, so this button is in a separate group.
  TRzBmpButton* there = NewButton(other, 1);
  there->SetDown(true);
  here->SetDown(true);
  // Setting here down leaves there down, because they have different parents.
  EXPECT_TRUE(there->Down());
  // AllowAllUp set on one button applies to its whole group, including here, but not to the group
  // in the other panel.
  mate->SetAllowAllUp(true);
  EXPECT_TRUE(here->AllowAllUp());
  EXPECT_FALSE(there->AllowAllUp());
  // With AllowAllUp now on, the group may have no button down.
  here->SetDown(false);
  EXPECT_FALSE(here->Down());
}

TEST_F(BmpButtonFixture, Release_onTheBottomEdgeCountsAsInsideButNotOnTheRightEdge) {
  TRzBmpButton* button = NewButton(panel, 0);
  const int w = button->ClientWidth();
  const int h = button->ClientHeight();
  WidgetInput::Press(button, QPoint(5, 5));
  // A y equal to the client height, one past the last row, still counts as inside.
  WidgetInput::Release(button, QPoint(5, h));
  EXPECT_EQ(clicks, 1);
  WidgetInput::Press(button, QPoint(5, 5));
  // An x equal to the client width counts as outside: the button shows up, and releasing there is
  // no click.
  WidgetInput::Move(button, QPoint(w, 5));
  EXPECT_EQ(button->State(), TButtonState::bsUp);
  WidgetInput::Release(button, QPoint(w, 5));
  EXPECT_EQ(clicks, 1);
}

TEST_F(BmpButtonFixture, Click_onAModalDialog_closesItWithTheButtonsResult) {
  TForm dialog;
  dialog.SetBounds(0, 0, 160, 80);
  auto* button = new TRzBmpButton(&dialog);
  button->SetModalResult(mrIgnore);
  // Posted with a zero timer so that the click arrives once ShowModal's loop is running.
  QTimer::singleShot(0, button, [button] { button->Click(); });
  EXPECT_EQ(dialog.ShowModal(), mrIgnore);
  // A result set in OnClick wins over the button's own mrIgnore.
  button->OnClick = [&dialog](TObject*) { dialog.SetModalResult(mrOk); };
  QTimer::singleShot(0, button, [button] { button->Click(); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
}

TEST_F(BmpButtonFixture, ButtonToBitmap_takesTheSizeOfItsUpBitmap) {
  // Created directly rather than by NewButton, so it keeps its default size mode, which follows
  // the up bitmap.
  auto* button = new TRzBmpButton(panel);
  button->SetBounds(0, 0, 100, 100);
  button->Bitmaps().SetUp(*Solid(74, 40, clRed));
  EXPECT_EQ(button->Width(), 74);
  EXPECT_EQ(button->Height(), 40);
  button->SetBounds(0, 0, 120, 20);
  // Later bounds do not change a size taken from the bitmap.
  EXPECT_EQ(button->Width(), 74);
  button->SetButtonBorder(TButtonBorder::bbSingle);
  // A single border adds two pixels to the width.
  EXPECT_EQ(button->Width(), 76);
}

TEST_F(BmpButtonFixture, DisabledWithoutDisabledBitmap_showsTheEmbossedUpFace) {
  std::unique_ptr<TBitmap> upFace = Solid(20, 20, clTeal);
  TBitmap& up = *upFace;
  up.Canvas().Brush().SetColor(clBlack);
  // A black square covering pixels 5 to 10 on the teal face.
  up.Canvas().FillRect(Rect(5, 5, 11, 11));
  TBitmap face;
  TRzBmpButton::MakeDisabledFace(up, face);
  // Inside the square the disabled face is the shadow colour; at 11,11, one pixel below and right
  // of it, it is white; and the teal background becomes button face.
  EXPECT_EQ(face.Canvas().Pixel(7, 7), ColorToRGB(clBtnShadow));
  EXPECT_EQ(face.Canvas().Pixel(11, 11), clWhite);
  EXPECT_EQ(face.Canvas().Pixel(2, 2), ColorToRGB(clBtnFace));

  TRzBmpButton* button = NewButton(panel, 0);
  button->SetButtonSize(TBtnSize::bszButtonToBitmap);
  button->Bitmaps().SetTransparentColor(clTeal);
  button->Bitmaps().SetUp(up);
  button->SetEnabled(false);
  // The state still reads up until the button is painted; the grab in PixelOf paints it, and the
  // state then reads disabled.
  EXPECT_EQ(button->State(), TButtonState::bsUp);
  EXPECT_EQ(PixelOf(button, 7, 7), Rgb(clBtnShadow));
  EXPECT_EQ(button->State(), TButtonState::bsDisabled);
}

TEST_F(BmpButtonFixture, DisabledCaption_isWhiteUnderGrey) {
  TRzBmpButton* button = NewButton(panel, 0);
  button->Font().SetHeight(-20);
  button->Font().SetStyle({TFontStyle::fsBold});
  button->SetCaption(QStringLiteral("III"));
  button->SetEnabled(false);
  const QImage image = button->grab().toImage();
  bool white = false;
  bool grey = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      white = white || p == 0xFFFFFF;
      // 0x808080 is grey; the disabled caption must show both white and grey pixels.
      grey = grey || p == 0x808080;
    }
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(grey);
}

TEST_F(BmpButtonFixture, DownButtonDisabledAndEnabledAgain_showsItsStayDownFace) {
  TRzBmpButton* button = NewButton(panel, 3);
  button->Bitmaps().SetUp(*Solid(8, 8, clRed));
  button->Bitmaps().SetStayDown(*Solid(8, 8, clBlue));
  button->SetDown(true);
  button->SetEnabled(false);
  // Painted once while disabled, so the face checked below comes from a repaint after enabling.
  button->grab();
  button->SetEnabled(true);
  EXPECT_EQ(PixelOf(button, 10, 10), Rgb(clBlue));
  EXPECT_EQ(button->State(), TButtonState::bsExclusive);
}

TEST_F(BmpButtonFixture, HotFace_showsWhileTheMouseIsOver) {
  TRzBmpButton* button = NewButton(panel, 0);
  button->Bitmaps().SetUp(*Solid(8, 8, clRed));
  button->Bitmaps().SetHot(*Solid(8, 8, clLime));
  EXPECT_EQ(PixelOf(button, 10, 10), Rgb(clRed));
  // Perform delivers the enter and leave messages straight to the button without moving the mouse.
  button->Perform(CM_MOUSEENTER);
  EXPECT_EQ(PixelOf(button, 10, 10), Rgb(clLime));
  button->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(PixelOf(button, 10, 10), Rgb(clRed));
}

TEST_F(BmpButtonFixture, DoubleClick_onAToggle_pressesTwiceAndReportsTheDoubleClickWhileDown) {
  TRzBmpButton* toggle = NewButton(panel, 4);
  toggle->SetAllowAllUp(true);
  int doubles = 0;
  toggle->OnDblClick = [&doubles](TObject*) { ++doubles; };
  WidgetInput::DoubleClick(toggle, QPoint(5, 5));
  // Both presses of the double click count as clicks, so the toggle goes down and back up, and
  // OnDblClick fires once.
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(toggle->Down());
  EXPECT_EQ(doubles, 1);
}

TEST_F(BmpButtonFixture, OwnArtwork_keyColourCornersShowTheParent) {
  panel->SetColor(clYellow);
  panel->SetBorderOuter(Rz::TFrameStyleEx::fsNone);
  TRzBmpButton* button = NewButton(panel, 0);
  // Faces are filled using teal as the key colour; the key-coloured corners are drawn in the
  // parent's colour.
  ButtonFaces::Fill(button->Bitmaps(), 60, 24, clTeal);
  // The corner pixel shows the yellow panel, whose outer border is turned off so its colour
  // reaches the edge.
  EXPECT_EQ(PixelOf(button, 0, 0), Rgb(clYellow));
  // The left edge at mid-height is drawn black.
  EXPECT_EQ(PixelOf(button, 0, 12), Rgb(clBlack));
}

}  // namespace
