/*
 * Tests the VR power button, demo button and palette. The fixture puts a CountingPowerButton on a
 * black 300x200 form, styled with no bevel or outline and yellow over olive. Its OnClick counts
 * clicks and records Active at the moment of the call. Tests drive input through WidgetInput or
 * Perform and check pixels, Active, Pressed, Down and the counters.
 */
#include <memory>

#include "platform/pictures/TBitmap.h"
#include "platform/drawing/TCanvas.h"
#include "platform/widgets/TForm.h"
#include "tests/widgets/support/WidgetInput.h"
#include "widgets/vr/TVrDemoButton.h"
#include "widgets/vr/TVrPowerButton.h"

#include <gtest/gtest.h>

namespace {
// Converts a TColor to masked RGB so it compares with grabbed pixels.
QRgb Rgb(TColor c) { return ColorToQRgb(c) & 0xFFFFFF; }
QRgb PixelOf(QWidget* w, int x, int y) { return w->grab().toImage().pixel(x, y) & 0xFFFFFF; }

// Counts the repaint requests.
class CountingPowerButton : public TVrPowerButton {
public:
  using TVrPowerButton::TVrPowerButton;
  // Number of UpdateControl calls, which tests reset before the step they measure.
  int updates = 0;
  // Counts, then calls the base so the button still repaints.
  void UpdateControl() override {
    ++updates;
    TVrPowerButton::UpdateControl();
  }
};

struct VrFixture : ::testing::Test {
  std::unique_ptr<TForm> form = std::make_unique<TForm>();
  // Created as a member, so the button exists before SetUp styles it.
  CountingPowerButton* power = new CountingPowerButton(form.get());
  int clicks = 0;
  bool activeInHandler = false;

  void SetUp() override {
    form->SetBounds(0, 0, 300, 200);
    form->SetColor(clBlack);
    // As the forms set them: on black, no bevel or outline, yellow over olive.
    power->SetBounds(10, 10, 47, 16);
    power->SetBevelWidth(0);
    power->SetOutlineWidth(0);
    power->SetColor(clBlack);
    power->Palette().SetHigh(clYellow);
    power->Palette().SetLow(clOlive);
    power->OnClick = [this](TObject*) {
      ++clicks;
      // Reading Active inside the handler shows whether the toggle happened before OnClick.
      activeInHandler = power->Active();
    };
  }
};

TEST_F(VrFixture, PowerButton_emptyCaptionCentresItsLed) {
  // The 12x12 LED sits at top 2 = (16 - 12) / 2.
  EXPECT_EQ(power->ImageRect(), Bounds(18, 2, 12, 12));
}

TEST_F(VrFixture, PowerButton_clickInvertsActiveBeforeOnClick) {
  // (24, 8) is inside the LED: olive while inactive, yellow once a click has turned it on.
  EXPECT_EQ(PixelOf(power, 24, 8), Rgb(clOlive));
  WidgetInput::Click(power, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(activeInHandler);
  EXPECT_EQ(PixelOf(power, 24, 8), Rgb(clYellow));
}

TEST_F(VrFixture, PowerButton_releaseCountsOnlyOverTheButton) {
  WidgetInput::Press(power, QPoint(5, 5));
  // x = 60 is beyond the 47-pixel width, so dragging out clears Pressed and a release there
  // neither clicks nor toggles.
  WidgetInput::Move(power, QPoint(60, 5));
  EXPECT_FALSE(power->Pressed());
  WidgetInput::Release(power, QPoint(60, 5));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(power->Active());
  WidgetInput::Press(power, QPoint(5, 5));
  WidgetInput::Move(power, QPoint(60, 5));
  // Moving back over the button before releasing restores the click and the toggle.
  WidgetInput::Move(power, QPoint(6, 6));
  WidgetInput::Release(power, QPoint(6, 6));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(power->Active());
}

TEST_F(VrFixture, PowerButton_spaceTogglesAndSetActiveIsSilent) {
  WidgetInput::KeyClick(power, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(power->Active());
  EXPECT_EQ(clicks, 1);
  power->updates = 0;
  // Setting the value Active already has triggers no repaint; a real change triggers exactly one.
  // Neither fires OnClick.
  power->SetActive(true);
  EXPECT_EQ(power->updates, 0);
  power->SetActive(false);
  EXPECT_EQ(power->updates, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(VrFixture, PowerButton_disabledShowsItsColourInTheLedAndAnEmbossedCaption) {
  power->SetBounds(10, 10, 118, 16);
  power->Font().SetHeight(-14);
  power->Font().SetStyle({TFontStyle::fsBold});
  power->SetCaption(QStringLiteral("MMM"));
  power->SetActive(true);
  power->SetEnabled(false);
  const QImage image = power->grab().toImage();
  const TRect led = power->ImageRect();
  // Disabled, the LED shows the button's black colour even though Active is true.
  EXPECT_EQ(image.pixel(led.Left + 5, led.Top + 5) & 0xFFFFFF, Rgb(clBlack));
  bool highlight = false;
  bool shadow = false;
  // The embossed caption draws in both the highlight and the shadow colour, so each must appear
  // somewhere.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      highlight = highlight || (image.pixel(x, y) & 0xFFFFFF) == Rgb(clBtnHighlight);
      shadow = shadow || (image.pixel(x, y) & 0xFFFFFF) == Rgb(clBtnShadow);
    }
  }
  EXPECT_TRUE(highlight);
  EXPECT_TRUE(shadow);
}

TEST_F(VrFixture, DemoButton_flatShowsNoBevelUntilTheMouseEnters) {
  auto* demo = new TVrDemoButton(form.get());
  demo->SetBounds(10, 40, 80, 20);
  demo->SetColor(clBlack);
  demo->SetBevelWidth(1);
  demo->SetHighlightColor(clWhite);
  demo->SetFlat(true);
  // Column 1 is where the 1-pixel bevel would be: black while flat, white after the mouse enters.
  EXPECT_EQ(PixelOf(demo, 1, 5), Rgb(clBlack));
  demo->Perform(CM_MOUSEENTER);
  EXPECT_EQ(PixelOf(demo, 1, 5), Rgb(clWhite));
}

TEST_F(VrFixture, DemoButton_clicksWhenReleasedOverItOrOnSpace) {
  auto* demo = new TVrDemoButton(form.get());
  demo->SetBounds(10, 40, 80, 20);
  int demoClicks = 0;
  demo->OnClick = [&demoClicks](TObject*) { ++demoClicks; };
  WidgetInput::Press(demo, QPoint(5, 5));
  EXPECT_TRUE(demo->Down());
  // x = 90 is past the 80-pixel width, so Down clears and the release there does not click.
  WidgetInput::Move(demo, QPoint(90, 5));
  EXPECT_FALSE(demo->Down());
  WidgetInput::Release(demo, QPoint(90, 5));
  EXPECT_EQ(demoClicks, 0);
  WidgetInput::Click(demo, QPoint(5, 5));
  EXPECT_EQ(demoClicks, 1);
  WidgetInput::KeyClick(demo, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(demoClicks, 2);
  // A direct Click() call leaves the count at 2.
  demo->Click();
  EXPECT_EQ(demoClicks, 2);
}

TEST_F(VrFixture, Palette_recoloursATwoToneBitmap) {
  TBitmap bitmap(4, 1);
  bitmap.Canvas().SetPixel(0, 0, clBlack);
  bitmap.Canvas().SetPixel(1, 0, clWhite);
  bitmap.Canvas().SetPixel(2, 0, clRed);
  bitmap.Canvas().SetPixel(3, 0, clBlack);
  TVrPalette palette;
  palette.SetLow(clWhite);
  palette.SetHigh(clLime);
  // Pixels equal to clBlack take the low colour and pixels equal to clWhite the high colour; red
  // is left alone.
  palette.ToBMP(bitmap, clBlack, clWhite);
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clWhite);
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), clLime);
  EXPECT_EQ(bitmap.Canvas().Pixel(2, 0), clRed);
  EXPECT_EQ(palette.GetColor(0), clWhite);
  // Index 0 gives the low colour and index 5 the high one.
  EXPECT_EQ(palette.GetColor(5), clLime);
}

TEST_F(VrFixture, PowerButton_acceleratorClicksWithoutTogglingAndOnlyWhileEnabled) {
  power->SetCaption(QStringLiteral("&Load"));
  // The accelerator fires OnClick but leaves Active unchanged. A non-matching character and any
  // character while disabled do nothing.
  power->Perform(CM_DIALOGCHAR, 'l');
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(power->Active());
  power->Perform(CM_DIALOGCHAR, 'x');
  power->SetEnabled(false);
  power->Perform(CM_DIALOGCHAR, 'l');
  EXPECT_EQ(clicks, 1);
}

}  // namespace
