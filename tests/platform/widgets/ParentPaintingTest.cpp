#include <gtest/gtest.h>

#include "platform/pictures/TBitmap.h"
#include "platform/widgets/ParentPainting.h"
#include "platform/widgets/TCustomControl.h"
#include "platform/widgets/TGraphicControl.h"
#include "platform/widgets/TImage.h"

namespace {

/// A picture box showing one colour.
TImage& SolidImage(QWidget& parent, TColor color, int left, int top) {
  auto* image = new TImage(&parent);
  image->SetBounds(left, top, 10, 10);
  TBitmap& bitmap = image->Picture().Bitmap();
  bitmap.SetSize(10, 10);
  bitmap.Canvas().Brush().SetColor(color);
  bitmap.Canvas().FillRect(Rect(0, 0, 10, 10));
  return *image;
}

// What a control that shows its parent draws under itself: the parent's
// erased background, then its client with the windowless controls on it
// (a background picture, a label), bottom first; neither a hidden one nor
// a windowed child.
TEST(ParentPainting, printClientPaintsTheWindowlessControlsAtTheirPlaces) {
  TCustomControl parent;
  parent.SetColor(clYellow);
  parent.SetBounds(0, 0, 40, 30);
  SolidImage(parent, clRed, 5, 5);
  SolidImage(parent, clBlue, 10, 10);  // above the red one where they overlap
  SolidImage(parent, clLime, 25, 2).SetVisible(false);
  auto* windowed = new TCustomControl(&parent);
  windowed->SetColor(clAqua);
  windowed->SetBounds(25, 15, 10, 10);

  TBitmap whole(40, 30);
  ParentPainting::SendEraseBackground(&parent, whole.Canvas());
  ParentPainting::SendPrintClient(&parent, whole.Canvas(), nullptr);
  const struct {
    int x, y;
    TColor color;
  } cases[] = {{1, 1, clYellow}, {5, 5, clRed}, {9, 9, clRed},     {10, 10, clBlue}, {19, 19, clBlue},
               {14, 5, clRed},   {20, 20, clYellow}, {27, 4, clYellow}, {27, 17, clYellow}};
  for (const auto& c : cases) {
    EXPECT_EQ(whole.Canvas().Pixel(c.x, c.y), c.color) << c.x << "," << c.y;
  }

  // As a control at (8, 8) asks for what lies under it: its origin and
  // clip apply, and stay as they were.
  TBitmap under(6, 6);
  under.Canvas().OffsetViewportOrg(-8, -8);
  under.Canvas().IntersectClipRect(8, 8, 14, 14);
  ParentPainting::SendEraseBackground(&parent, under.Canvas());
  ParentPainting::SendPrintClient(&parent, under.Canvas(), nullptr);
  EXPECT_EQ(under.Canvas().ViewportOrg(), Point(-8, -8));
  const struct {
    int x, y;
    TColor color;
  } seen[] = {{8, 8, clRed}, {9, 9, clRed}, {10, 10, clBlue}, {13, 13, clBlue}, {13, 8, clRed}};
  for (const auto& c : seen) {
    EXPECT_EQ(under.Canvas().Pixel(c.x, c.y), c.color) << c.x << "," << c.y;
  }
}

/// A windowless control that shows what lies under it: it asks its parent
/// to paint into its canvas, then draws a green dot. A second ask while the
/// first runs is counted and refused, so a fault shows as a count, not as
/// an overflowing stack.
class ShowsItsParent : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  int nestedAsks = 0;

protected:
  void Paint() override {
    if (m_asking) {
      ++nestedAsks;
      return;
    }
    m_asking = true;
    TCanvas& canvas = Canvas();
    const int level = canvas.SaveDC();
    canvas.OffsetViewportOrg(-x(), -y());
    ParentPainting::SendEraseBackground(parentWidget(), canvas);
    ParentPainting::SendPrintClient(parentWidget(), canvas, this);
    canvas.RestoreDC(level);
    canvas.SetPixel(0, 0, clLime);
    m_asking = false;
  }

private:
  bool m_asking = false;
};

// The control asking for its parent's client is left out of it: painting
// it there would have it ask again, without end. Its siblings are painted.
TEST(ParentPainting, printClientLeavesOutTheControlThatAsks) {
  TCustomControl parent;
  parent.SetColor(clYellow);
  parent.SetBounds(0, 0, 40, 30);
  SolidImage(parent, clRed, 0, 0);
  auto* asking = new ShowsItsParent(&parent);
  asking->SetBounds(5, 5, 10, 10);

  TBitmap under(10, 10);
  asking->PaintClientTo(under.Canvas());
  EXPECT_EQ(asking->nestedAsks, 0);
  EXPECT_EQ(under.Canvas().Pixel(0, 0), clLime);
  EXPECT_EQ(under.Canvas().Pixel(4, 4), clRed);
  EXPECT_EQ(under.Canvas().Pixel(6, 6), clYellow);
}

}  // namespace
