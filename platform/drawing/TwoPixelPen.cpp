/*
 * Draws solid and dashed two-pixel polylines by writing straight into the image's 32-bit rows.
 * Polyline clips each non-empty segment to the box grown by kSegmentMargin and steps it with
 * Bresenham, stamping a 2 x 2 block on every pixel. DashedPolyline expands the pattern into one
 * on/off flag per pixel and runs WalkPattern twice: once for gaps when a gap colour is given, then
 * once for dashes. Every write goes through Stamp's unchecked fast path or through Put, which
 * drops pixels outside m_bounds or the optional region.
 */
#include "platform/drawing/TwoPixelPen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/drawing/Raster.h"

namespace {
// Segments are cut to this margin around the drawable box before they are
// stepped.
constexpr int kSegmentMargin = 64;

// Pixels a segment steps: its extent along its longer axis.
std::int64_t Steps(TPoint a, TPoint b) {
  // Widened to 64 bits so differences between far-off coordinates cannot overflow int; (0,0) to
  // (3,-7) gives 7.
  return std::max(std::llabs(std::int64_t(b.X) - a.X), std::llabs(std::int64_t(b.Y) - a.Y));
}
}  // namespace

TwoPixelPen::TwoPixelPen(QImage& image, const TRect& bounds, QRgb rgb, const QRegion* region)
    : m_bits(reinterpret_cast<QRgb*>(image.bits())),
      m_stride(image.bytesPerLine() / int(sizeof(QRgb))),
      m_bounds(bounds),
      m_rgb(rgb),
      m_region(region) {}

void TwoPixelPen::Polyline(const std::vector<TPoint>& points, TPoint offset, bool closed) {
  if (points.empty() || m_bounds.Left >= m_bounds.Right || m_bounds.Top >= m_bounds.Bottom) {
    return;
  }
  const auto at = [&](std::size_t i) { return TPoint{points[i].X + offset.X, points[i].Y + offset.Y}; };
  bool drawn = false;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].X != points[i - 1].X || points[i].Y != points[i - 1].Y) {
      Segment(at(i - 1), at(i));
      drawn = true;
    }
  }
  // Only equal points, or a single one: one block at the first, drawn as a zero-length segment.
  if (!drawn) {
    Segment(at(0), at(0));
  } else if (closed) {
    Segment(at(points.size() - 1), at(0));
  }
}

void TwoPixelPen::DashedPolyline(const std::vector<TPoint>& points, TPoint offset, bool closed,
                                 const std::vector<int>& pattern, std::optional<QRgb> gap) {
  if (points.size() < 2 || m_bounds.Left >= m_bounds.Right || m_bounds.Top >= m_bounds.Bottom) {
    return;
  }
  std::vector<bool> onAt;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Even entries are dashes and odd ones are gaps, each repeated for its length: {3, 2} gives
    // on,on,on,off,off, a period of 5.
    onAt.insert(onAt.end(), std::size_t(pattern[i]), i % 2 == 0);
  }
  if (onAt.empty()) {
    return;
  }
  // Gaps are drawn first, so dash pixels overwrite the gap colour where the two overlap.
  if (gap) {
    WalkPattern(points, offset, closed, onAt, false, *gap);
  }
  WalkPattern(points, offset, closed, onAt, true, m_rgb);
}

void TwoPixelPen::WalkPattern(const std::vector<TPoint>& points, TPoint offset, bool closed,
                              const std::vector<bool>& onAt, bool dash, QRgb rgb) {
  const auto at = [&](std::size_t i) { return TPoint{points[i].X + offset.X, points[i].Y + offset.Y}; };
  const TRect reach = InflateRect(m_bounds, kSegmentMargin, kSegmentMargin);
  const auto period = std::int64_t(onAt.size());
  std::int64_t phase = 0;
  // Whether the pixel before a segment's first was in a dash, when that
  // pixel ends the previous segment. (An enum, not an optional<bool>: GCC's
  // optimiser reports the optional's value as read before it is set.)
  enum class Joint { None, Off, On } joined = Joint::None;
  const auto jointOf = [](bool on) { return on ? Joint::On : Joint::Off; };
  const std::size_t count = closed ? points.size() : points.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const TPoint from = at(i);
    const TPoint to = at((i + 1) % points.size());
    TPoint a = from;
    TPoint b = to;
    if ((reach.Contains(a) && reach.Contains(b)) || Raster::ClipSegment(a, b, reach)) {
      // A start moved by the clip no longer touches the previous segment's last pixel, so no joint
      // is rounded there.
      if (a.X != from.X || a.Y != from.Y) {
        joined = Joint::None;
      }
      // The pattern stands where it would after the pixels cut off.
      std::int64_t k = (phase + Steps(from, a)) % period;
      const bool flat = std::abs(b.X - a.X) >= std::abs(b.Y - a.Y);
      std::optional<TPoint> held;
      bool heldOn = false;
      // Each pixel is covered once the next one is known.
      Raster::LinePixels(a, b, [&](int x, int y) {
        const bool on = onAt[std::size_t(k)];
        k = k + 1 == period ? 0 : k + 1;
        // The held pixel is covered only now, so Across can reach toward the pixel that follows
        // it.
        if (held) {
          if (heldOn == dash) {
            Across(*held, {x, y}, flat, rgb);
          }
        } else if (on == dash && joined == jointOf(on)) {
          // A joint inside a run is rounded as the solid pen rounds it.
          Stamp(x, y, rgb);
        }
        held = TPoint{x, y};
        heldOn = on;
      });
      if (held) {
        if (heldOn == dash) {
          Across(*held, b, flat, rgb);
        }
        joined = jointOf(heldOn);
      }
    } else {
      // A segment lying wholly outside draws nothing, so the next one has nothing to join.
      joined = Joint::None;
    }
    // Advanced by the full unclipped length, so the pattern stays aligned however much the clip
    // cuts off.
    phase = (phase + Steps(from, to)) % period;
  }
}

void TwoPixelPen::Across(TPoint p, TPoint next, bool flat, QRgb rgb) {
  if (flat) {
    // Rows y - 1 and y, plus the next pixel's row where the line steps: p (5,10) with next (6,11)
    // covers column 5, rows 9 to 11.
    for (int y = std::min(p.Y, next.Y) - 1; y <= std::max(p.Y, next.Y); ++y) {
      Put(p.X, y, rgb);
    }
  } else {
    for (int x = std::min(p.X, next.X) - 1; x <= std::max(p.X, next.X); ++x) {
      Put(x, p.Y, rgb);
    }
  }
}

void TwoPixelPen::Segment(TPoint a, TPoint b) {
  const TRect reach = InflateRect(m_bounds, kSegmentMargin, kSegmentMargin);
  if ((!reach.Contains(a) || !reach.Contains(b)) && !Raster::ClipSegment(a, b, reach)) {
    return;
  }
  Bresenham(a.X, a.Y, b.X, b.Y);
}

// Integer line through every octant, both ends included: (0,0) to (3,1) stamps (0,0), (1,0), (2,1)
// and (3,1).
void TwoPixelPen::Bresenham(int x, int y, int ex, int ey) {
  const int dx = std::abs(ex - x);
  const int dy = -std::abs(ey - y);
  const int sx = x < ex ? 1 : -1;
  const int sy = y < ey ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Stamp(x, y, m_rgb);
    if (x == ex && y == ey) {
      return;
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The 2 x 2 block with (x, y) at its bottom right.
void TwoPixelPen::Stamp(int x, int y, QRgb rgb) {
  // The fast path needs the whole block inside bounds (x - 1 >= Left, y - 1 >= Top) and no region.
  // Any other block goes through Put's checks pixel by pixel.
  if (x <= m_bounds.Left || x >= m_bounds.Right || y <= m_bounds.Top || y >= m_bounds.Bottom || m_region != nullptr) {
    Put(x - 1, y - 1, rgb);
    Put(x, y - 1, rgb);
    Put(x - 1, y, rgb);
    Put(x, y, rgb);
    return;
  }
  QRgb* above = m_bits + std::ptrdiff_t(y - 1) * m_stride + (x - 1);
  above[0] = rgb;
  above[1] = rgb;
  QRgb* below = above + m_stride;
  below[0] = rgb;
  below[1] = rgb;
}

void TwoPixelPen::Put(int x, int y, QRgb rgb) {
  // Bounds are half-open: Right and Bottom lie outside.
  if (x < m_bounds.Left || x >= m_bounds.Right || y < m_bounds.Top || y >= m_bounds.Bottom) {
    return;
  }
  if (m_region != nullptr && !m_region->contains(QPoint(x, y))) {
    return;
  }
  m_bits[std::ptrdiff_t(y) * m_stride + x] = rgb;
}
