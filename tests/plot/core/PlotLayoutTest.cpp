/*
 * Checks how the layout manager gives axes, legends and toolbars z-order bands around the data
 * view, and how CalcLayout turns those bands into rectangles. ZOrder 0 is the outermost band.
 * DataViewZHorz and DataViewZVert are markers in the same numbering that split horizontal objects
 * into bottom and top lists and vertical ones into left and right lists. Objects whose spans do
 * not overlap can share one band. Adding or removing the only object in a band shifts the other
 * bands and the markers.
 */
#include <gtest/gtest.h>

#include "platform/pictures/TBitmap.h"
#include "plot/core/TiPlotLayoutManager.h"
#include "tests/plot/PlotTestSupport.h"

namespace {

using K = TiPlotObjectKind;

class PlotLayout : public ::testing::Test {
protected:
  // The layout manager belongs to the component's master; the tests read its side lists and band
  // counts directly.
  TiPlotLayoutManager& Layout() { return plot.Master().LayoutManager(); }
  TiPlotComponent plot;
};

TEST_F(PlotLayout, NewXAxisTakesOutermostBandAndShiftsOthers) {
  plot.AddXAxis();
  EXPECT_EQ(plot.XAxis(0)->ZOrder(), 0);
  plot.AddXAxis();
  // The second axis takes band 0 and pushes the first to band 1. The horizontal marker follows to
  // 2, while the vertical one stays at 1.
  EXPECT_EQ(plot.XAxis(0)->ZOrder(), 1);
  EXPECT_EQ(plot.XAxis(1)->ZOrder(), 0);
  EXPECT_EQ(plot.DataViewZHorz(), 2);
  EXPECT_EQ(plot.DataViewZVert(), 1);
  ASSERT_EQ(Layout().BottomList().size(), 2u);
  EXPECT_EQ(Layout().BottomList().front(), plot.XAxis(1));
  // Counts distinct bands, not objects.
  EXPECT_EQ(Layout().BottomUniqueCount(), 2);
}

TEST_F(PlotLayout, ObjectsWithDisjointSpansShareABand) {
  FakeLayoutObject* a = AddFake(plot, {K::Legend, true, 0, 50});
  // Spans 0-50 and 50-100 only meet at 50 and count as disjoint, so both legends stay in band 0
  // and the marker stays at 1.
  FakeLayoutObject* b = AddFake(plot, {K::Legend, true, 50, 100});
  EXPECT_EQ(a->ZOrder(), 0);
  EXPECT_EQ(b->ZOrder(), 0);
  EXPECT_EQ(plot.DataViewZHorz(), 1);
  EXPECT_EQ(Layout().BottomUniqueCount(), 1);
}

TEST_F(PlotLayout, RemovingLoneBandClosesGap_sharedBandKeepsOrders) {
  plot.AddXAxis();
  plot.AddXAxis();
  // Axis 1 was alone in band 0, so deleting it closes the gap: axis 0 moves back to band 0 and the
  // marker drops from 2 to 1.
  plot.DeleteXAxis(1);
  EXPECT_EQ(plot.XAxis(0)->ZOrder(), 0);
  EXPECT_EQ(plot.DataViewZHorz(), 1);
  FakeLayoutObject* a = AddFake(plot, {K::Legend, false, 0, 50});
  AddFake(plot, {K::Legend, false, 50, 100});
  EXPECT_EQ(plot.DataViewZVert(), 1);
  // The other legend still occupies the shared band, so neither a's order nor the marker changes.
  plot.DeleteObject(plot.Master().LegendManager(), 1);
  EXPECT_EQ(a->ZOrder(), 0);
  EXPECT_EQ(plot.DataViewZVert(), 1);
}

TEST_F(PlotLayout, SidesFollowTheMarkers) {
  FakeLayoutObject* below0 = AddFake(plot, {K::Legend, true, 0, 30});
  FakeLayoutObject* below1 = AddFake(plot, {K::Legend, true, 30, 60});
  FakeLayoutObject* above = AddFake(plot, {K::Legend, true, 60, 100});
  below1->SetZOrder(1);
  plot.SetDataViewZHorz(1);
  above->SetZOrder(2);
  // With the horizontal marker at 1, bands 0 and 1 form the bottom list and band 2 the top list;
  // only the top-side object is drawn reversed.
  EXPECT_EQ(Layout().BottomList(), (std::vector<TiPlotLayoutObject*>{below0, below1}));
  EXPECT_EQ(Layout().TopList(), (std::vector<TiPlotLayoutObject*>{above}));
  EXPECT_TRUE(above->ReverseSide());
  EXPECT_FALSE(below1->ReverseSide());
  // Moving the marker beyond every band leaves the top list empty.
  plot.SetDataViewZHorz(3);
  EXPECT_TRUE(Layout().TopList().empty());
}

TEST_F(PlotLayout, SideListsSortZOrdersAsNumbers) {
  // All three legends cover the full span, so each needs its own band once the orders are set
  // apart.
  FakeLayoutObject* a = AddFake(plot, {K::Legend, false, 0, 100});
  FakeLayoutObject* b = AddFake(plot, {K::Legend, false, 0, 100});
  FakeLayoutObject* c = AddFake(plot, {K::Legend, false, 0, 100});
  plot.SetDataViewZVert(0);
  a->SetZOrder(1000);
  b->SetZOrder(999);
  c->SetZOrder(5);
  // Z orders are compared as numbers: 5, 999, 1000 sort in that order, where a text comparison
  // would put 1000 first.
  EXPECT_EQ(Layout().RightList(), (std::vector<TiPlotLayoutObject*>{c, b, a}));
  plot.SetDataViewZVert(2000);
  a->SetZOrder(-10);
  b->SetZOrder(-2);
  EXPECT_EQ(Layout().LeftList(), (std::vector<TiPlotLayoutObject*>{a, b, c}));
  // The bands -10, -2 and 5 are counted as three distinct bands even though they are not
  // contiguous.
  EXPECT_EQ(Layout().LeftUniqueCount(), 3);
}

TEST_F(PlotLayout, CalcLayout_bandsOverhangsAndLoneToolbar) {
  plot.SetBounds(0, 0, 400, 300);
  plot.SetBorderStyle(TiBevelStyle::ibsNone);
  FakeLayoutObject* a = AddFake(plot, {K::Legend, false, 0, 50, 40, 6});
  FakeLayoutObject* b = AddFake(plot, {K::Legend, false, 50, 100, 30, 8});
  FakeLayoutObject* c = AddFake(plot, {K::Legend, true, 0, 100, 20, 10});
  c->SetZOrder(0);
  // The toolbar is given band 2, above the marker, and takes the full width at the top: 0 to 399,
  // 25 high.
  FakeLayoutObject* bar = AddFake(plot, {K::ToolBar, true, 0, 100, 25, 0});
  plot.SetDataViewZHorz(1);
  bar->SetZOrder(2);
  plot.AddDataView();
  TBitmap scratch(10, 10);
  plot.CalcLayout(scratch.Canvas());
  // a and b split one vertical band at 50%, so a is marked as stopping stacked and b as starting
  // stacked. b gets the upper half (38-156) of the data height and a the lower half (156-274).
  EXPECT_TRUE(a->StopStacked());
  EXPECT_TRUE(b->StartStacked());
  // Data area: left 45, top 25 + 5 + 8 = 38, right 384, bottom 274.
  EXPECT_EQ(a->DrawRect(), (TRect{5, 156, 45, 274}));
  EXPECT_EQ(b->DrawRect(), (TRect{5, 38, 45, 156}));
  // c, the horizontal legend in band 0, sits under the data area from 274 to 294 (height 20) and
  // spans the data area's width.
  EXPECT_EQ(c->DrawRect(), (TRect{45, 274, 384, 294}));
  EXPECT_EQ(bar->DrawRect(), (TRect{0, 0, 399, 25}));
  // Without axes the data view is fitted to no scale at all.
  EXPECT_EQ(plot.DataView(0)->DrawRect(), (TRect{400, 300, 0, 0}));
}

TEST_F(PlotLayout, CalcLayout_borderAndMarginsAroundAxes) {
  plot.SetBounds(0, 0, 300, 200);
  plot.AddXAxis();
  plot.AddYAxis();
  plot.AddDataView();
  TBitmap scratch(10, 10);
  plot.CalcLayout(scratch.Canvas());
  const TRect view = plot.DataView(0)->DrawRect();
  const TRect x = plot.XAxis(0)->DrawRect();
  const TRect y = plot.YAxis(0)->DrawRect();
  // Each axis touches the data view: the x axis starts where the view ends vertically, and the y
  // axis ends where the view starts horizontally.
  EXPECT_EQ(x.Top, view.Bottom);
  EXPECT_EQ(y.Right, view.Left);
  EXPECT_EQ(y.Left, 2 + 5);
  EXPECT_EQ(x.Bottom, 200 - 2 - 5 - 1);
  // The data view is exactly the rectangle bounded by the x axis's horizontal extent and the y
  // axis's vertical extent.
  EXPECT_EQ(view, (TRect{x.Left, y.Top, x.Right, y.Bottom}));
}

}  // namespace
