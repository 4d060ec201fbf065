/*
 * Paints the four state faces of a bitmap button. Each face is the key colour, a gradient body,
 * one rim line and a black outline whose corners are cut back to the key colour, which is made
 * transparent. Fill paints all four states into one TBitmap in turn and hands each to the button's
 * bitmap set, and DressFormButton sizes them to a button.
 */
#include "widgets/buttons/ButtonFaces.h"

#include "platform/pictures/TBitmap.h"
#include "platform/drawing/TCanvas.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/buttons/TRzButtonBitmaps.h"
#include "widgets/panelset/Gradients.h"

namespace ButtonFaces {
namespace {
struct TTone {
  TColor top;
  TColor bottom;
  TColor rim;  // inner light line (top) of a raised face, shadow of a sunk one
};

// Up, and any value not listed, gets the default tone.
TTone ToneOf(TFace face) {
  switch (face) {
    case TFace::Hot: return {RGB(112, 118, 128), RGB(70, 74, 82), RGB(160, 166, 176)};
    case TFace::Down: return {RGB(40, 42, 46), RGB(62, 66, 72), RGB(24, 24, 26)};
    case TFace::StayDown: return {RGB(20, 70, 120), RGB(40, 110, 170), RGB(12, 40, 70)};
    case TFace::Up: break;
  }
  return {RGB(92, 96, 104), RGB(52, 55, 60), RGB(136, 140, 148)};
}
}  // namespace

void Paint(TBitmap& bitmap, TFace face, int width, int height, TColor key) {
  bitmap.SetSize(width, height);
  TCanvas& canvas = bitmap.Canvas();
  const TRect all = Rect(0, 0, width, height);
  canvas.Brush().SetColor(key);
  canvas.FillRect(all);
  // Below 6 pixels, only the key fill is drawn, leaving no room for the rim and the corner cuts.
  if (width < 6 || height < 6) {
    return;
  }
  const TTone tone = ToneOf(face);
  // The body is inset one pixel, inside the outline.
  Rz::FillGradient(canvas, InflateRect(all, -1, -1), Rz::TGradientDirection::gdHorizontalEnd, tone.top, tone.bottom,
                   1);
  // Inner rim: light along the top of a raised face, dark along a sunk one.
  canvas.Pen().SetColor(tone.rim);
  // The rim runs on row 1 from x = 3, clear of the cut corners.
  canvas.MoveTo(3, 1);
  canvas.LineTo(width - 3, 1);
  // Black outline with cut corners, the key colour outside it.
  canvas.Pen().SetColor(clBlack);
  canvas.MoveTo(2, 0);
  canvas.LineTo(width - 2, 0);
  canvas.MoveTo(2, height - 1);
  canvas.LineTo(width - 2, height - 1);
  canvas.MoveTo(0, 2);
  canvas.LineTo(0, height - 2);
  canvas.MoveTo(width - 1, 2);
  canvas.LineTo(width - 1, height - 2);
  // One black pixel inside each corner joins the edges diagonally.
  for (const auto& [x, y] : {TPoint{1, 1}, TPoint{width - 2, 1}, TPoint{1, height - 2}, TPoint{width - 2, height - 2}}) {
    canvas.SetPixel(x, y, clBlack);
  }
  for (const auto& [x, y] : {TPoint{0, 0}, TPoint{1, 0}, TPoint{0, 1}, TPoint{width - 1, 0}, TPoint{width - 2, 0},
                             TPoint{width - 1, 1}, TPoint{0, height - 1}, TPoint{1, height - 1}, TPoint{0, height - 2},
                             TPoint{width - 1, height - 1}, TPoint{width - 2, height - 1},
                             TPoint{width - 1, height - 2}}) {
    // Three pixels at each corner, twelve in all, go back to the key colour so the corners show
    // through.
    canvas.SetPixel(x, y, key);
  }
}

// One bitmap is reused for all four states; Paint resizes and repaints it fully each time.
void Fill(TRzButtonBitmaps& bitmaps, int width, int height, TColor key) {
  TBitmap face;
  Paint(face, TFace::Up, width, height, key);
  bitmaps.SetUp(face);
  Paint(face, TFace::Hot, width, height, key);
  bitmaps.SetHot(face);
  Paint(face, TFace::Down, width, height, key);
  bitmaps.SetDown(face);
  Paint(face, TFace::StayDown, width, height, key);
  bitmaps.SetStayDown(face);
  bitmaps.SetTransparentColor(key);
}

// The faces are painted at the button's size at the time of the call.
void DressFormButton(TRzBmpButton& button, TColor key) {
  Fill(button.Bitmaps(), button.Width(), button.Height(), key);
  button.SetShowFocus(false);
}

}  // namespace ButtonFaces
