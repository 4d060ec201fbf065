/*
 * Tests the panel and group-box widgets placed on a red 200x150 form. Each test creates the widget
 * under test on the fixture's form and sets properties. It then checks grabbed pixels, client
 * rectangles, enabled states or paint counts. Pixel reads drop the alpha byte, so only RGB is
 * compared.
 */
#include <memory>

#include <QApplication>
#include <QImage>

#include "platform/drawing/TCanvas.h"
#include "platform/widgets/TForm.h"
#include "tests/widgets/support/WidgetInput.h"
#include "widgets/panels/TRzGroupBox.h"
#include "widgets/panels/TRzPanel.h"

#include <gtest/gtest.h>

namespace {
// Renders the whole widget again on every call and masks off alpha, so a loop over three points
// grabs three times.
QRgb PixelOf(QWidget* w, int x, int y) { return w->grab().toImage().pixel(x, y) & 0xFFFFFF; }

struct PanelFixture : ::testing::Test {
  std::unique_ptr<TForm> form = std::make_unique<TForm>();
  void SetUp() override {
    // Red is what a transparent child should reveal, so the expected parent colour is qRgb(255, 0,
    // 0).
    form->SetColor(clRed);
    form->SetBounds(0, 0, 200, 150);
  }
};

// The blue colour must not show. The probes are the first pixel, the centre and the last pixel of
// the 80x60 box.
TEST_F(PanelFixture, GroupBox_asOnTheForms_showsTheParentBackground) {
  auto* box = new TRzGroupBox(form.get());
  box->SetGroupStyle(TRzGroupBoxStyle::gsCustom);
  box->SetTransparent(true);
  box->SetColor(clBlue);
  box->SetBounds(10, 10, 80, 60);
  for (const auto& [x, y] : {std::pair{0, 0}, {40, 30}, {79, 59}}) {
    EXPECT_EQ(PixelOf(box, x, y), qRgb(255, 0, 0) & 0xFFFFFF) << x << "," << y;
  }
}

// With client-area painting off, transparency does not let the red form through: the lime colour
// fills the panel.
TEST_F(PanelFixture, Panel_transparentWithoutClientArea_erasesWithItsColour) {
  auto* panel = new TRzPanel(form.get());
  panel->SetBorderOuter(Rz::TFrameStyleEx::fsNone);
  panel->SetTransparent(true);
  panel->SetPaintClientArea(false);
  panel->SetColor(clLime);
  panel->SetBounds(0, 0, 40, 40);
  EXPECT_EQ(PixelOf(panel, 20, 20), qRgb(0, 255, 0) & 0xFFFFFF);
}

// Disabling the parent disables enabledChild. Re-enabling restores it but leaves disabledChild
// off. A child disabled while the parent was already off still comes back enabled.
TEST_F(PanelFixture, Panel_enablingAgain_keepsAChildThatWasDisabledBefore) {
  auto* panel = new TRzPanel(form.get());
  auto* enabledChild = new TRzPanel(panel);
  auto* disabledChild = new TRzPanel(panel);
  disabledChild->SetEnabled(false);
  panel->SetEnabled(false);
  EXPECT_FALSE(enabledChild->Enabled());
  auto* addedWhileDisabled = new TRzPanel(panel);
  addedWhileDisabled->SetEnabled(false);
  panel->SetEnabled(true);
  EXPECT_TRUE(enabledChild->Enabled());
  EXPECT_FALSE(disabledChild->Enabled());
  EXPECT_TRUE(addedWhileDisabled->Enabled());
}

// For 100x50, the default raised outer frame takes 2 pixels on every side. With only left and top
// chosen and a flat inner border, those sides inset to 3, and right and bottom reach the full 100
// and 50.
TEST_F(PanelFixture, Panel_frameShrinksClientAreaOnChosenSidesOnly) {
  auto* panel = new TRzPanel(form.get());
  panel->SetBounds(0, 0, 100, 50);
  EXPECT_EQ(panel->ClientRect(), Rect(2, 2, 98, 48));  // fsRaised: 2 a side
  panel->SetBorderSides({Rz::TSide::sdLeft, Rz::TSide::sdTop});
  panel->SetBorderInner(Rz::TFrameStyleEx::fsFlat);
  EXPECT_EQ(panel->ClientRect(), Rect(3, 3, 100, 50));
}

// (7, 7) lies on the horizontal grid row found below, yet with a zero x step no dot is drawn there
// and the background value remains.
TEST_F(PanelFixture, Panel_gridWithZeroXSize_drawsNoDotsAndNoVerticalLines) {
  auto* panel = new TRzPanel(form.get());
  panel->SetBorderOuter(Rz::TFrameStyleEx::fsNone);
  panel->SetBounds(0, 0, 40, 40);
  panel->SetShowGrid(true);
  panel->SetGridColor(clBlack);
  panel->SetGridXSize(0);
  const QImage dots = panel->grab().toImage();
  EXPECT_EQ(dots.pixel(7, 7) & 0xFFFFFF, 0xF0F0F0u);
  panel->SetGridStyle(TRzGridStyle::gsSolidLines);
  const QImage lines = panel->grab().toImage();
  EXPECT_EQ(lines.pixel(3, 7) & 0xFFFFFF, 0u);       // horizontal line at y = 7
  EXPECT_EQ(lines.pixel(7, 3) & 0xFFFFFF, 0xF0F0F0u);  // no vertical line at x = 7
}

// Waits for the first paint after showing, then resets the count, so only paints caused by the
// setters are counted. fsRaised is already the current outer style, so the first write should
// request nothing.
TEST_F(PanelFixture, Panel_writingTheSameBorderOuter_repaintsNothing) {
  auto* panel = new TRzPanel(form.get());
  panel->SetBounds(0, 0, 40, 40);
  int paints = 0;
  panel->OnPaint = [&paints](TObject*) { ++paints; };
  ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  ASSERT_TRUE(WidgetInput::WaitUntil([&] { return paints > 0; }));
  paints = 0;
  panel->SetBorderOuter(Rz::TFrameStyleEx::fsRaised);
  // Flushes any update the first write might have queued before the count is checked.
  QApplication::processEvents();
  EXPECT_EQ(paints, 0);
  panel->SetBorderOuter(Rz::TFrameStyleEx::fsLowered);
  EXPECT_TRUE(WidgetInput::WaitUntil([&] { return paints > 0; }));
}

// With no banner height set, the caption rectangle is the text height plus 6. An alClient child
// starts 8 below the client top, e.g. tmHeight 13 gives a 19-high caption and the child at top +
// 21.
TEST_F(PanelFixture, GroupBox_bannerWithoutHeight_sizesFromTheCaption) {
  auto* box = new TRzGroupBox(form.get());
  box->SetBounds(0, 0, 120, 80);
  box->SetGroupStyle(TRzGroupBoxStyle::gsBanner);
  box->SetCaption(QStringLiteral("Banner"));
  const int h = box->Font().TextMetrics().tmHeight;
  EXPECT_EQ(box->CaptionRect(), Rect(0, 0, 120, h + 6));
  const int top = box->ClientRect().Top;
  auto* child = new TRzPanel(box);
  child->SetAlign(TAlign::alClient);
  box->AlignControls();
  EXPECT_EQ(child->Top(), top + h + 8);
}

// CaptionFont mirrors Font until SetCaptionFont is called. After that, changes to Font no longer
// reach it.
TEST_F(PanelFixture, GroupBox_captionFontFollowsFontUntilSetByItself) {
  auto* box = new TRzGroupBox(form.get());
  box->Font().SetColor(clMaroon);
  EXPECT_EQ(box->CaptionFont().Color(), clMaroon);
  TFont own;
  own.SetColor(clNavy);
  box->SetCaptionFont(own);
  box->Font().SetColor(clGreen);
  EXPECT_EQ(box->CaptionFont().Color(), clNavy);
}

}  // namespace
