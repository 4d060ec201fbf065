/*
 * Tests the plot axis objects: how the range is clamped and which change events fire, how
 * positions, pixels and percents map on linear and log scales, the label text for each format
 * style, and the refusal of bad custom ticks. The fixture adds one X and one Y axis to a
 * component. Any test that converts to pixels first sets a draw rect and calls CalcScaleRect,
 * because the scale comes from that rect. Events are observed by assigning lambdas to the
 * component's On handlers and counting or recording their calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/pictures/TBitmap.h"
#include "plot/base/EPlotError.h"
#include "tests/plot/PlotTestSupport.h"

namespace {

class AxisTest : public ::testing::Test {
protected:
  void SetUp() override {
    plot.AddXAxis();
    plot.AddYAxis();
  }
  /// A horizontal scale from pixel left to right (no stacking).
  TiPlotXAxis& XOn(int left, int right) {
    TiPlotXAxis& x = *plot.XAxis(0);
    // Only left and right matter for a horizontal scale; the height of 30 is there so the rect is
    // not empty.
    x.SetDrawRect({left, 0, right, 30});
    // Recomputes the scale from the draw rect. Until this runs, conversions work on empty
    // geometry, as DegenerateGeometry_givesMiddleAndMin shows.
    x.CalcScaleRect(scratch.Canvas());
    return x;
  }
  TiPlotComponent plot;
  // The bitmap serves only as a canvas to measure with in CalcScaleRect.
  TBitmap scratch{10, 10};
};

TEST_F(AxisTest, Span_isClampedAndUnchangedValueFiresNothing) {
  TiPlotXAxis& x = *plot.XAxis(0);
  int spanEvents = 0;
  plot.OnXAxisSpanChange = [&](int, double, double) { ++spanEvents; };
  // Each pair is an input and the span it should give. Zero and negative spans become 1e-300,
  // values above 1e300 and NaN become 1e300, and 20 is kept.
  const double cases[][2] = {{0, 1e-300}, {-5, 1e-300}, {1e301, 1e300}, {NAN, 1e300}, {20, 20}};
  for (const auto& c : cases) {
    x.SetSpan(c[0]);
    EXPECT_EQ(x.Span(), c[1]);
  }
  // After the last case the span already holds 20, so setting 20 again must fire no span event.
  const int before = spanEvents;
  x.SetSpan(20);
  EXPECT_EQ(spanEvents, before);
  // Min has the same bound: -1e301 is clamped to -1e300.
  x.SetMin(-1e301);
  EXPECT_EQ(x.Min(), -1e300);
}

TEST_F(AxisTest, SetMinSpan_firesOnlyForWhatChanged) {
  TiPlotYAxis& y = *plot.YAxis(0);
  QStringList events;
  plot.OnYAxisMinChange = [&](int i, double o, double n) { events << QStringLiteral("min %1 %2 %3").arg(i).arg(o).arg(n); };
  plot.OnYAxisSpanChange = [&](int, double, double) { events << QStringLiteral("span"); };
  plot.OnYAxisMinSpanChange = [&](int, double om, double os, double nm, double ns) {
    events << QStringLiteral("both %1 %2 %3 %4").arg(om).arg(os).arg(nm).arg(ns);
  };
  // Starting from min 0 and span 100, only the min changes. The min event fires with axis 0, old 0
  // and new -100, then the combined event fires with 0, 100, -100, 100. The span event never fires
  // because the span stays 100.
  y.SetMinSpan(-100, 100);
  EXPECT_EQ(events, (QStringList{"min 0 0 -100", "both 0 100 -100 100"}));
}

TEST_F(AxisTest, LogScale_keepsRangePositive) {
  TiPlotXAxis& x = *plot.XAxis(0);
  x.SetMin(-10);
  // Switching to log10 while min is -10 pulls min up to 1.
  x.SetScaleType(TiPlotScaleType::ipstLog10);
  EXPECT_EQ(x.Min(), 1);
  // On a log scale a negative min stays at 1 and a zero span is raised to 1.
  x.SetMinSpan(-5, 0);
  EXPECT_EQ(x.Min(), 1);
  EXPECT_EQ(x.Span(), 1);
}

TEST_F(AxisTest, LinearMapping_horizontalReversedAndClamped) {
  // Pixels 50 to 450 over the default span of 100 give 4 pixels per unit, so 25 maps to 50 + 25 *
  // 4 = 150.
  TiPlotXAxis& x = XOn(50, 450);
  EXPECT_EQ(x.PositionToPixels(25), 150);
  EXPECT_EQ(x.PixelsToPosition(150), 25);
  // Far-out positions are clamped to ±32000 pixels instead of overflowing an int.
  EXPECT_EQ(x.PositionToPixels(1e12), 32000);
  EXPECT_EQ(x.PositionToPixels(-1e12), -32000);
  // Widths scale without the offset: 10 units * 4 = 40 pixels.
  EXPECT_EQ(x.WidthToPixels(10), 40);
  x.SetReverseScale(true);
  // Reversal takes effect only after the scale is recomputed. Then 25 is measured from the right
  // end: 450 - 25 * 4 = 350.
  x.CalcScaleRect(scratch.Canvas());
  EXPECT_EQ(x.PositionToPixels(25), 350);
  EXPECT_EQ(x.PixelsToPosition(350), 25);
  // The percent round trip must give the value back on both the reversed and the normal scale.
  for (const double v : {0.0, 12.5, 99.0}) {
    EXPECT_DOUBLE_EQ(x.PercentToPosition(x.PositionToPercent(v)), v);
  }
  x.SetReverseScale(false);
  for (const double v : {0.0, 12.5, 99.0}) {
    EXPECT_DOUBLE_EQ(x.PercentToPosition(x.PositionToPercent(v)), v);
  }
}

TEST_F(AxisTest, VerticalMapping_minAtBottom) {
  TiPlotYAxis& y = *plot.YAxis(0);
  // The rect spans y 10 to 110 over a span of 100, one pixel per unit. Min sits at the bottom, so
  // 0 maps to 110 and 100 maps to 10.
  y.SetDrawRect({0, 10, 30, 110});
  y.CalcScaleRect(scratch.Canvas());
  EXPECT_EQ(y.PositionToPixels(0), 110);
  EXPECT_EQ(y.PositionToPixels(100), 10);
  y.SetReverseScale(true);
  y.CalcScaleRect(scratch.Canvas());
  EXPECT_EQ(y.PositionToPixels(0), 10);
}

TEST_F(AxisTest, LogMapping_decadesEvenlySpaced) {
  TiPlotXAxis& x = *plot.XAxis(0);
  x.SetScaleType(TiPlotScaleType::ipstLog10);
  // Min 1 with span 999 covers 1 to 1000, which is three decades over 300 pixels, 100 pixels each.
  // So 10 maps to 100, 100 to 200 and 1000 to 300.
  x.SetMinSpan(1, 999);
  XOn(0, 300);
  EXPECT_EQ(x.PositionToPixels(10), 100);
  EXPECT_EQ(x.PositionToPixels(100), 200);
  EXPECT_EQ(x.PositionToPixels(1000), 300);
  // Zero and negative positions land on the left edge, the same pixel as position 1.
  EXPECT_EQ(x.PositionToPixels(0), 0);
  EXPECT_EQ(x.PositionToPixels(-3), 0);
  EXPECT_NEAR(x.PixelsToPosition(200), 100, 1e-9);
  const std::vector<double> values{0.5, 1, 3, 10, 31.6, 999, 5000};
  std::vector<double> logs;
  // Log10PositionsToPixels takes values already in log10. Non-positive values are given log 0
  // here, so both paths must agree on all seven values.
  for (const double v : values) {
    logs.push_back(std::log10(v > 0 ? v : 1));
  }
  std::vector<int> direct(values.size());
  std::vector<int> cached(values.size());
  x.PositionsToPixels(values.data(), direct.data(), values.size());
  x.Log10PositionsToPixels(logs.data(), cached.data(), logs.size());
  EXPECT_EQ(direct, cached);
  EXPECT_EQ(direct[3], 100);
}

TEST_F(AxisTest, DegenerateGeometry_givesMiddleAndMin) {
  TiPlotXAxis& x = *plot.XAxis(0);
  // With no draw rect yet, every position maps to pixel 0 and every pixel maps back to Min.
  EXPECT_EQ(x.PositionToPixels(40), 0);
  EXPECT_EQ(x.PixelsToPosition(7), x.Min());
  // Span 0 is clamped to 1e-300. With a span that small, position 5 maps to the middle of 0..100,
  // which is 50.
  x.SetSpan(0);
  XOn(0, 100);
  EXPECT_EQ(x.PositionToPixels(5), 50);
}

TEST_F(AxisTest, ValueTexts_table) {
  TiPlotXAxis& x = *plot.XAxis(0);
  struct Case {
    TiPlotTextFormat style;
    int precision;
    double span;
    double value;
    const char* text;
  };
  // At the same precision, a smaller span gives more decimals: 0.25 at span 1 but 0.250 at span
  // 0.5. The 32nds style writes the fraction as a count of 32nds, so 0.5 (16/32) shows as 160 and
  // 0.75 (24/32) shows as 240.
  const Case cases[] = {
      {TiPlotTextFormat::iptfValue, 3, 100, 25, "25"},
      {TiPlotTextFormat::iptfValue, 3, 1, 0.25, "0.25"},
      {TiPlotTextFormat::iptfValue, 3, 0.5, 0.25, "0.250"},
      {TiPlotTextFormat::iptfPrefix, 1, 100, 20000, "20K"},
      {TiPlotTextFormat::iptfPrefix, 1, 100, 1500, "2K"},
      {TiPlotTextFormat::iptfPrefix, 1, 100, 0.5, "0.5"},
      {TiPlotTextFormat::iptfPrefix, 1, 100, 0.002, "0.002"},
      {TiPlotTextFormat::iptfPrefix, 1, 100, 0.0005, "0.5m"},
      {TiPlotTextFormat::iptfPrefix, 3, 100, 1e-13, "0.0000"},
      {TiPlotTextFormat::iptfExponent, 3, 100, 15000, "1.50E+004"},
      {TiPlotTextFormat::iptfPrice32nds, 3, 100, 101.5, "101.160"},
      {TiPlotTextFormat::iptfPrice32nds, 3, 100, 99.75, "99.240"},
      {TiPlotTextFormat::iptfThousands, 3, 1, 1234567.5, "1,234,567.50"},
  };
  for (const Case& c : cases) {
    // The one axis is reused for every case, so each case copies the current labels, sets style
    // and precision, and sets the span before asking for text.
    TiPlotTextSettings s = x.Labels();
    s.FormatStyle = c.style;
    s.Precision = c.precision;
    x.SetLabels(s);
    x.SetSpan(c.span);
    EXPECT_EQ(x.GetLabelText(c.value), QString::fromLatin1(c.text)) << c.text;
  }
}

TEST_F(AxisTest, DateTimeTexts_julianPrefixAndOneLineCursor) {
  TiPlotXAxis& x = *plot.XAxis(0);
  TiPlotTextSettings s = x.Labels();
  s.FormatStyle = TiPlotTextFormat::iptfDateTime;
  // Upper- and lower-case J both write the day count first. 2.25 is day 2 plus a quarter day,
  // which is 06:00.
  for (const char* format : {"Jhh:nn", "jhh:nn"}) {
    s.DateTimeFormat = QString::fromLatin1(format);
    x.SetLabels(s);
    EXPECT_EQ(x.GetLabelText(2.25), QStringLiteral("2 06:00"));
  }
  s.DateTimeFormat = QStringLiteral("hh:nn\r\nss");
  x.SetLabels(s);
  // Cursor text is kept to one line: the CR LF in the format becomes a space, so half a day reads
  // 12:00 00.
  EXPECT_EQ(x.GetCursorText(0.5), QStringLiteral("12:00 00"));
}

TEST_F(AxisTest, LogValueText_zeroIsUnknownWithoutEvent) {
  TiPlotXAxis& x = *plot.XAxis(0);
  x.SetScaleType(TiPlotScaleType::ipstLog10);
  int events = 0;
  plot.OnXAxisCustomizeLabel = [&](int, double, QString&) { ++events; };
  // On a log scale, 0 gives Unknown and skips the customize-label event. The two positive values
  // each fire it once.
  EXPECT_EQ(x.GetLabelText(0), QStringLiteral("Unknown"));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(x.GetLabelText(1000), QStringLiteral("1000"));
  EXPECT_EQ(x.GetLabelText(0.05), QStringLiteral("0.050"));
  EXPECT_EQ(events, 2);
}

TEST_F(AxisTest, TickListAdd_logScaleRefusesNonPositive) {
  TiPlotXAxis& x = *plot.XAxis(0);
  x.SetScaleType(TiPlotScaleType::ipstLog10);
  try {
    x.TickListAdd(0, QStringLiteral("zero"), TiPlotTickType::ipttMajor);
    // FAIL is reached only if the add does not throw.
    FAIL();
  } catch (const EPlotError& e) {
    EXPECT_EQ(e.Message(), "Log Scale Requires Position to be Greater Than Zero");
  }
  // A refused add leaves the tick list empty.
  EXPECT_EQ(x.TickListCount(), 0);
}

}  // namespace
