/*
 * Tests tick generation on an X axis: choosing the major increment so the labels fit, minor ticks
 * between majors, date-time and log-scale increments, and custom tick lists. The file ends with
 * the data view's percent conversions. The fixture sets a minimum label length of 20 so that label
 * width depends only on the width of "0". GenerateWithRoomFor sizes the draw rect for exactly n
 * labels before it calls GenerateTicks, so each expected increment can be worked out from n alone.
 */
#include <gtest/gtest.h>

#include "platform/pictures/TBitmap.h"
#include "plot/base/iRounding.h"
#include "tests/plot/PlotTestSupport.h"

namespace {

/// A horizontal X axis whose scale fits exactly n labels: the minimum
/// label length is made to dominate the label width, so the spacing is
/// known from the width of "0".
class AxisTicks : public ::testing::Test {
protected:
  void SetUp() override {
    plot.AddXAxis();
    x = plot.XAxis(0);
    // A minimum of 20 characters is longer than any label generated here, so every label takes the
    // same width.
    x->SetLabelsMinLength(20);
  }
  void GenerateWithRoomFor(int n) {
    canvas().Font().Assign(x->LabelsFont());
    const int zero = canvas().TextWidth(QStringLiteral("0"));
    // The pixels one label takes: the separation plus one, and the minimum length, both counted in
    // widths of "0" and rounded.
    const int spacing = RoundSafe(zero * (x->LabelSeparation() + 1) + RoundSafe(zero * x->LabelsMinLength()));
    // Adding half a spacing gives room for n labels but not for n + 1.
    x->SetDrawRect({0, 0, n * spacing + spacing / 2, 30});
    x->GenerateTicks(canvas());
  }
  // Returns the positions of ticks of one type, in list order.
  std::vector<double> Positions(TiPlotTickType type) const {
    std::vector<double> out;
    for (int i = 0; i < x->TickListCount(); ++i) {
      if (x->GetTick(i).TickType == type) {
        out.push_back(x->GetTick(i).Position);
      }
    }
    return out;
  }
  TCanvas& canvas() { return scratch.Canvas(); }
  TiPlotComponent plot;
  TiPlotXAxis* x = nullptr;
  TBitmap scratch{10, 10};
};

using V = std::vector<double>;

TEST_F(AxisTicks, DecimalIncrement_fitsLabelsWithMinors) {
  // Room for 8 labels over 0..100. An increment of 10 would need 11 labels, so 20 is chosen,
  // giving 6 majors with one minor halfway between each pair.
  GenerateWithRoomFor(8);
  EXPECT_EQ(x->MajorIncrement(), 20);
  EXPECT_EQ(Positions(TiPlotTickType::ipttMajor), (V{0, 20, 40, 60, 80, 100}));
  EXPECT_EQ(Positions(TiPlotTickType::ipttMinor), (V{10, 30, 50, 70, 90}));
  EXPECT_EQ(x->GetTick(0).Text, "0");
  EXPECT_TRUE(x->GetTick(0).Show);
}

TEST_F(AxisTicks, DesiredIncrement_usedOnlyWhenLabelsFit) {
  // 25 needs 5 labels and fits in 8. Later, 1 would need 101 labels, so the automatic 20 is used.
  x->SetDesiredIncrement(25);
  GenerateWithRoomFor(8);
  EXPECT_EQ(Positions(TiPlotTickType::ipttMajor), (V{0, 25, 50, 75, 100}));
  x->SetDesiredIncrement(1);
  GenerateWithRoomFor(8);
  EXPECT_EQ(x->MajorIncrement(), 20);
}

TEST_F(AxisTicks, MinorCountZero_givesMajorsOnly) {
  x->SetMinorCount(0);
  GenerateWithRoomFor(8);
  EXPECT_TRUE(Positions(TiPlotTickType::ipttMinor).empty());
  EXPECT_EQ(Positions(TiPlotTickType::ipttMajor).size(), 6u);
}

TEST_F(AxisTicks, TinySpan_givesOneTickInTheMiddle) {
  // With a span of about 1e-300 there is room for only one tick, at min plus half the span.
  x->SetSpan(1e-300);
  x->SetMin(5);
  GenerateWithRoomFor(8);
  EXPECT_EQ(Positions(TiPlotTickType::ipttMajor), (V{5 + 0.5e-300}));
}

TEST_F(AxisTicks, DateTimeIncrement_daysOrHalfDays) {
  TiPlotTextSettings s = x->Labels();
  s.FormatStyle = TiPlotTextFormat::iptfDateTime;
  s.MinLength = 20;
  x->SetLabels(s);
  // Over 3 days, an increment of 1 needs 4 labels and 0.5 needs 7. Room for 6 gives 1; room for 7
  // gives 0.5.
  x->SetSpan(3);
  GenerateWithRoomFor(6);
  EXPECT_EQ(x->MajorIncrement(), 1);
  GenerateWithRoomFor(7);
  EXPECT_EQ(x->MajorIncrement(), 0.5);
}

TEST_F(AxisTicks, LogScale_decadesWithMinorsOrLinearWithinADecade) {
  x->SetScaleType(TiPlotScaleType::ipstLog10);
  // 1 to 10000 is four decades: majors at each power of ten, and 8 minors in each decade, 32 in
  // all.
  x->SetMinSpan(1, 9999);
  GenerateWithRoomFor(12);
  const V majors = Positions(TiPlotTickType::ipttMajor);
  ASSERT_EQ(majors.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(majors[i], std::pow(10.0, i), 1e-9);
  }
  EXPECT_EQ(Positions(TiPlotTickType::ipttMinor).size(), 32u);
  // 1 to 5 lies within one decade, so ticks go linearly every 0.5.
  x->SetMinSpan(1, 4);
  GenerateWithRoomFor(8);
  EXPECT_EQ(Positions(TiPlotTickType::ipttMajor), (V{1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}));
}

TEST_F(AxisTicks, CustomList_keepsTicksOutsideRangeHidden) {
  // Custom ticks are kept as added. Generation only marks 500, which is outside 0..100, as not
  // shown.
  x->SetTickListCustom(true);
  x->TickListAdd(50, QStringLiteral("mid"), TiPlotTickType::ipttMajor);
  x->TickListAdd(500, QStringLiteral("far"), TiPlotTickType::ipttMajor);
  GenerateWithRoomFor(8);
  ASSERT_EQ(x->TickListCount(), 2);
  EXPECT_TRUE(x->GetTick(0).Show);
  EXPECT_FALSE(x->GetTick(1).Show);
}

TEST(TiPlotDataView, PercentConversions) {
  TiPlotComponent plot;
  plot.AddDataView();
  TiPlotDataView* view = plot.DataView(0);
  // Before a draw rect is set, any pixel gives 0 percent.
  EXPECT_EQ(view->PixelsXToPositionPercent(7), 0.0);
  // The rect is 200 pixels wide from x 20 and 100 tall from y 10. The top, y 10, is 100%, and 50%
  // is y 60. x 70 is 50 of 200 pixels, so 25%.
  view->SetDrawRect({20, 10, 220, 110});
  EXPECT_EQ(view->PixelsYToPositionPercent(10), 100.0);
  EXPECT_EQ(view->PixelsYToPositionPercent(110), 0.0);
  EXPECT_EQ(view->PositionPercentToPixelsY(50), 60);
  EXPECT_EQ(view->PixelsXToPositionPercent(70), 25.0);
  // Percents are not clamped: 150% is 300 pixels past the left edge, so 320. 0.25% is half a
  // pixel, 20.5, which comes out as 20.
  EXPECT_EQ(view->PositionPercentToPixelsX(150), 320);
  EXPECT_EQ(view->PositionPercentToPixelsX(0.25), 20);
}

}  // namespace
