#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QRegion>

#include "platform/core/TRect.h"

/// Draws polylines with a two-pixel pen straight into a 32-bit image. A
/// solid pen: every pixel of each segment's line (end points included)
/// covers the 2 x 2 block reaching one pixel up and left of it, which is
/// what a two-pixel pen with round ends and joins covers on whole
/// coordinates. A dashed pen walks its pattern along the pixels as the
/// one-pixel pen does and covers the same width with flat dash ends.
/// Segments are cut to a margin around the drawable box first, so points
/// far outside cost nothing. Far faster than stroking the run as a path,
/// which matters for plots that redraw dozens of 4096-point curves.
class TwoPixelPen {
public:
  /// Writes rgb to the pixels of image inside bounds (already within the
  /// image) and, when region is given, inside region as well.
  TwoPixelPen(QImage& image, const TRect& bounds, QRgb rgb, const QRegion* region);

  /// The segments between consecutive points (and back to the first when
  /// closed), each point moved by offset. A run of equal points leaves one
  /// block.
  void Polyline(const std::vector<TPoint>& points, TPoint offset, bool closed);

  /// The same segments with a dashed pen. `pattern` holds the lengths in
  /// pixels of its dashes and gaps, counted along each segment's longer
  /// axis over the pixels the one-pixel pen steps (end point excluded: it
  /// is the next segment's first), going on from one segment to the next
  /// and starting afresh with each call. A dash pixel covers the two pixels
  /// across the line (rows y - 1 and y of a segment nearer the horizontal,
  /// columns x - 1 and x of a steeper one) and, where the line steps
  /// sideways, the next pixel's two as well; a joint inside a dash gets the
  /// solid pen's block. So a dash is as wide as the solid line and ends flat
  /// after its run. Gap pixels get `gap` when given, before any dash.
  void DashedPolyline(const std::vector<TPoint>& points, TPoint offset, bool closed, const std::vector<int>& pattern,
                      std::optional<QRgb> gap);

private:
  void Segment(TPoint a, TPoint b);
  void Bresenham(int x, int y, int ex, int ey);
  void Stamp(int x, int y, QRgb rgb);
  /// Walks the dashes (`dash` true) or the gaps of `onAt`, one entry a
  /// pixel of the pattern's period, and covers their pixels with rgb.
  void WalkPattern(const std::vector<TPoint>& points, TPoint offset, bool closed, const std::vector<bool>& onAt,
                   bool dash, QRgb rgb);
  /// Covers pixel p of a segment whose next pixel is `next`, across the
  /// segment's shorter axis.
  void Across(TPoint p, TPoint next, bool flat, QRgb rgb);
  void Put(int x, int y, QRgb rgb);

  QRgb* m_bits;
  int m_stride;
  TRect m_bounds;
  QRgb m_rgb;
  const QRegion* m_region;
};
