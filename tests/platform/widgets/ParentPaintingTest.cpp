#include <gtest/gtest.h>

#include "platform/pictures/TBitmap.h"
#include "platform/widgets/ParentPainting.h"
#include "platform/widgets/TCustomControl.h"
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
  ParentPainting::SendPrintClient(&parent, whole.Canvas());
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
  ParentPainting::SendPrintClient(&parent, under.Canvas());
  EXPECT_EQ(under.Canvas().ViewportOrg(), Point(-8, -8));
  const struct {
    int x, y;
    TColor color;
  } seen[] = {{8, 8, clRed}, {9, 9, clRed}, {10, 10, clBlue}, {13, 13, clBlue}, {13, 8, clRed}};
  for (const auto& c : seen) {
    EXPECT_EQ(under.Canvas().Pixel(c.x, c.y), c.color) << c.x << "," << c.y;
  }
}

}  // namespace
