/*
 * Tests the plot component's object model. It covers the managers that hold axes, data views and
 * channels, default names and palette colours, lookup by name, add and remove events, setters that
 * clamp values or skip unchanged ones, mouse and popup handling, constructor argument checks,
 * label customisation, and the translation table and its file format. The fixture registers
 * FakeChannel as the channel class, together with a colour callback. The callback gathers the
 * colours of the channels in the manager and asks NextChannelColor for the next one, so AddChannel
 * exercises naming and palette reuse without real channel drawing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/drawing/TCanvas.h"
#include "platform/widgets/TPopupMenu.h"

#include "plot/base/EPlotError.h"
#include "tests/plot/ErrorOf.h"
#include "plot/core/TiPlotLayoutManager.h"
#include "plot/core/TiPlotObjectManager.h"
#include "plot/core/TiPlotTranslationManager.h"
#include "plot/core/iChannelColors.h"
#include "tests/plot/PlotTestSupport.h"

namespace {


/// A fake channel: a layout-free managed object with a colour, named and
/// coloured by the channel manager's first references.
class FakeChannel : public TiPlotManagerObject {
public:
  using TiPlotManagerObject::TiPlotManagerObject;
  TiPlotObjectKind Kind() const override { return TiPlotObjectKind::Channel; }
  // Written by the fixture's colour callback when the channel is added; clRed is only the starting
  // value.
  TColor color = clRed;
};

class PlotObjectModel : public ::testing::Test {
protected:
  void SetUp() override {
    TiPlotKindManager& channels = plot.Master().ChannelManager();
    plot.Master().SetChannelClass(
        [](TiPlotComponent* owner, TNotifyEvent c, TNotifyEvent i, TNotifyEvent r, TNotifyEvent n) {
          return std::make_unique<FakeChannel>(owner, c, i, r, n);
        },
        [&channels](TiPlotObject& object) {
          // The snapshot already holds the new channel with its starting clRed, so red is counted
          // once more. Adding the second channel sees {red, red} and picks yellow.
          std::vector<TColor> colors;
          for (TiPlotObject* o : channels.Snapshot()) {
            colors.push_back(static_cast<FakeChannel*>(o)->color);
          }
          static_cast<FakeChannel&>(object).color = NextChannelColor(colors);
        });
  }
  FakeChannel* Channel(int i) { return plot.Master().ChannelManager().ItemAs<FakeChannel>(i); }
  TiPlotComponent plot;
};

TEST_F(PlotObjectModel, FreshComponentHoldsNoObjects) {
  EXPECT_EQ(plot.XAxisCount(), 0);
  EXPECT_EQ(plot.YAxisCount(), 0);
  EXPECT_EQ(plot.DataViewCount(), 0);
  EXPECT_EQ(plot.Master().ChannelManager().Count(), 0);
  // With no objects, both data view markers start at 1.
  EXPECT_EQ(plot.DataViewZHorz(), 1);
  EXPECT_EQ(plot.DataViewZVert(), 1);
}

TEST_F(PlotObjectModel, DefaultNamesAndColours_followHighestNumberAndPalette) {
  for (int i = 0; i < 3; ++i) {
    // AddChannel returns the new channel's index, here 0, 1 and 2 in turn.
    EXPECT_EQ(plot.Master().AddChannel(), i);
  }
  EXPECT_EQ(Channel(0)->Name(), "Channel 1");
  EXPECT_EQ(Channel(2)->Name(), "Channel 3");
  EXPECT_EQ(Channel(0)->color, clRed);
  EXPECT_EQ(Channel(1)->color, clYellow);
  EXPECT_EQ(Channel(2)->color, clBlue);
  // After Channel 2 is deleted, the next default name is one above the highest number left (3), so
  // Channel 4 is used and the freed 2 is not.
  plot.DeleteObject(plot.Master().ChannelManager(), 1);
  plot.Master().AddChannel();
  EXPECT_EQ(Channel(2)->Name(), "Channel 4");
  // The lower-case name still counts as a channel number, so the next default becomes Channel 11.
  Channel(0)->SetName(QStringLiteral("channel 10"));
  plot.Master().AddChannel();
  EXPECT_EQ(Channel(3)->Name(), "Channel 11");
}

TEST(iChannelColors, NextChannelColor_reusesLeastUsedInPaletteOrder) {
  // The list includes the channel being coloured, still at clRed, so a single red entry returns
  // red again, and two reds move on to yellow.
  EXPECT_EQ(NextChannelColor({}), clRed);
  EXPECT_EQ(NextChannelColor({clRed}), clRed);
  EXPECT_EQ(NextChannelColor({clRed, clRed}), clYellow);
  std::vector<TColor> all;
  TColor next = clRed;
  // Each round records the colour just chosen and adds a clRed for the next new channel, the same
  // way the fixture callback does.
  for (int i = 0; i < 30; ++i) {
    all.push_back(next);
    std::vector<TColor> withNew = all;
    withNew.push_back(clRed);
    next = NextChannelColor(withNew);
  }
  // All 30 entries used once, red twice by the new channel: yellow is next.
  EXPECT_EQ(next, clYellow);
}

TEST_F(PlotObjectModel, NameLookup_ignoresCaseOfAsciiLettersOnly) {
  plot.AddXAxis();
  plot.XAxis(0)->SetName(QStringLiteral("Time\u00C4"));
  // ASCII letters compare without case, but U+00C4 and U+00E4 are treated as different characters,
  // so the second lookup returns -1.
  EXPECT_EQ(plot.GetXAxisIndexByName(QStringLiteral("TIME\u00C4")), 0);
  EXPECT_EQ(plot.GetXAxisIndexByName(QStringLiteral("time\u00E4")), -1);
}

TEST_F(PlotObjectModel, AxisAndDataViewGetFirstReferences) {
  plot.AddXAxis();
  plot.AddYAxis();
  plot.AddDataView();
  EXPECT_EQ(plot.XAxis(0)->Name(), "X-Axis 1");
  EXPECT_EQ(plot.XAxis(0)->Title(), "X-Axis 1");
  EXPECT_TRUE(plot.XAxis(0)->Horizontal());
  EXPECT_FALSE(plot.YAxis(0)->Horizontal());
  // A new data view takes the names of the first x and y axes as its grid axes.
  EXPECT_EQ(plot.DataView(0)->GridXAxisName(), "X-Axis 1");
  EXPECT_EQ(plot.DataView(0)->GridYAxisName(), "Y-Axis 1");
  TCanvas detached;
  plot.DataView(0)->Draw(detached, clBlack);
  plot.XAxis(0)->SetName(QStringLiteral("Hz"));
  // The data view's grid reference follows the axis rename.
  EXPECT_EQ(plot.DataView(0)->GridXAxisName(), "Hz");
}

TEST_F(PlotObjectModel, AddEvent_seesObjectInItsManager) {
  QString seen;
  // The add event fires once the axis is in its manager, so XAxis(index) resolves inside the
  // handler.
  plot.OnAddXAxis = [&](int index) { seen = plot.XAxis(index)->Name(); };
  plot.AddXAxis();
  EXPECT_EQ(seen, "X-Axis 1");
}

TEST_F(PlotObjectModel, Removal_clearsPlotReferencesBeforeRemoveEvent) {
  plot.AddXAxis();
  plot.AddXAxis();
  TiPlotXAxis* doomed = plot.XAxis(1);
  // The axis to be deleted is made both the pressed and the hovered object, so removal has plot
  // references to clear.
  plot.SetMouseDownObject(doomed);
  plot.SetLastMouseOverObject(doomed);
  int removedIndex = -2;
  bool referencesClear = false;
  plot.OnRemoveXAxis = [&](int index) {
    removedIndex = index;
    referencesClear = plot.MouseDownObject() == nullptr && plot.LastMouseOverObject() == nullptr;
  };
  // The remove event reports the old index 1 and already sees both references cleared; afterwards
  // the object manager no longer holds the axis.
  plot.DeleteXAxis(1);
  EXPECT_EQ(removedIndex, 1);
  EXPECT_TRUE(referencesClear);
  EXPECT_EQ(plot.XAxisCount(), 1);
  EXPECT_FALSE(plot.Master().ObjectManager().Contains(doomed));
}

TEST_F(PlotObjectModel, ManagerDelete_leavesObjectAliveAndKnownElsewhere) {
  plot.AddXAxis();
  TiPlotXAxis* axis = plot.XAxis(0);
  // Deleting through the axis manager only detaches the axis from that list; unlike DeleteXAxis,
  // the object and layout managers still hold it.
  plot.Master().XAxisManager().Delete(0);
  EXPECT_EQ(plot.XAxisCount(), 0);
  EXPECT_TRUE(plot.Master().ObjectManager().Contains(axis));
  EXPECT_TRUE(plot.Master().LayoutManager().Contains(axis));
}

TEST_F(PlotObjectModel, Setters_notifyOnlyOnChange) {
  plot.AddXAxis();
  TiPlotXAxis* axis = plot.XAxis(0);
  int changes = 0;
  axis->OnChange = [&](TObject*) { ++changes; };
  axis->SetVisible(true);
  axis->SetEnabled(true);
  axis->SetLayer(100);
  axis->SetPopupEnabled(true);
  axis->SetCanFocus(true);
  // Each setter is given the value it already has, so none of them fires OnChange.
  axis->SetName(axis->Name());
  EXPECT_EQ(changes, 0);
  // A name that differs only in case is still a change: it fires one notification, and NameOld
  // keeps the previous name.
  axis->SetName(axis->Name().toLower());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(axis->NameOld(), "X-Axis 1");
  // A NaN margin leaves TitleMargin at 0.25.
  axis->SetTitleMargin(std::nan(""));
  EXPECT_EQ(axis->TitleMargin(), 0.25);
}

TEST_F(PlotObjectModel, StartStopPercent_keepOnePercentApart) {
  plot.AddXAxis();
  TiPlotXAxis* a = plot.XAxis(0);
  // Start is clamped to 0-99 and stop kept at least one above it, so 150 gives start 99 and stop
  // 100.
  a->SetStartPercent(150);
  EXPECT_EQ(a->StartPercent(), 99);
  EXPECT_EQ(a->StopPercent(), 100);
  a->SetStartStopPercent(0, 100);
  // A stop of 0.5 is raised to start + 1 = 1.
  a->SetStopPercent(0.5);
  EXPECT_EQ(a->StartPercent(), 0);
  EXPECT_EQ(a->StopPercent(), 1);
  a->SetStartPercent(-3);
  EXPECT_EQ(a->StartPercent(), 0);
  a->SetStartStopPercent(12.5, 100);
  // The sort key is the start rounded to three zero-padded digits with ties to even: 12.5 gives
  // 012 and 13.5 gives 014.
  EXPECT_EQ(a->GetStartPercentSortKey(), "012");
  a->SetStartStopPercent(13.5, 100);
  EXPECT_EQ(a->GetStartPercentSortKey(), "014");
  a->SetLayer(7);
  // The layer key is zero-padded to six digits.
  EXPECT_EQ(a->GetLayerSortKey(), "000007");
}

TEST_F(PlotObjectModel, DisablingHeldObject_endsPressWithoutMouseUpEvent) {
  plot.AddXAxis();
  TiPlotXAxis* axis = plot.XAxis(0);
  axis->SetDrawRect({0, 0, 100, 30});
  int ups = 0;
  plot.OnMouseUpXAxis = [&](int, TMouseButton, TShiftState, int, int) { ++ups; };
  // Presses at (5, 5), inside the 100 x 30 draw rectangle.
  axis->iMouseDown(TMouseButton::mbLeft, {}, 5, 5, 0, 0, nullptr);
  axis->SetUserSelected(true);
  // Disabling the axis while it is pressed clears its selection and ends the press, so the
  // following mouse-up fires no OnMouseUpXAxis.
  axis->SetEnabled(false);
  EXPECT_FALSE(axis->UserSelected());
  axis->iMouseUp(TMouseButton::mbLeft, {}, 5, 5, 0, 0, false, nullptr);
  EXPECT_EQ(ups, 0);
}

TEST_F(PlotObjectModel, PopupMenuEventCancel_suppressesMenuItems) {
  plot.AddDataView();
  TiPlotDataView* view = plot.DataView(0);
  view->SetDrawRect({0, 0, 100, 100});
  // The handler cancels the popup, so the menu is not rebuilt and keeps the stale entry added
  // below.
  plot.OnPopupMenuDataView = [](int, bool& cancel, int, int) { cancel = true; };
  plot.PopupMenu().Add(QStringLiteral("stale"), nullptr);
  view->iMouseDown(TMouseButton::mbRight, {}, 5, 5, 0, 0, &plot.PopupMenu());
  view->iMouseUp(TMouseButton::mbRight, {}, 5, 5, 0, 0, false, &plot.PopupMenu());
  EXPECT_EQ(plot.PopupMenu().Count(), 1);
  plot.OnPopupMenuDataView = nullptr;
  view->iMouseDown(TMouseButton::mbRight, {}, 5, 5, 0, 0, &plot.PopupMenu());
  view->iMouseUp(TMouseButton::mbRight, {}, 5, 5, 0, 0, false, &plot.PopupMenu());
  EXPECT_TRUE(view->UserCanEdit());
  // Without a handler the menu is rebuilt: the stale entry is gone and the single item is Edit...,
  // offered because the data view can be edited by the user.
  ASSERT_EQ(plot.PopupMenu().Count(), 1);
  EXPECT_EQ(plot.PopupMenu().Item(0).Caption, "Edit...");
  plot.PopupMenu().CloseUp();
}

TEST_F(PlotObjectModel, MouseWheelFocusObjects_reachesEverySelectedObject) {
  plot.AddXAxis();
  plot.AddYAxis();
  int wheels = 0;
  plot.OnMouseWheelXAxis = [&](int, int, TShiftState, int, int) { ++wheels; };
  plot.OnMouseWheelYAxis = [&](int, int, TShiftState, int, int) { ++wheels; };
  // Both axes use Shift as their shift state, which lets selecting the y axis keep the x axis
  // selected; the next test shows the opposite.
  plot.XAxis(0)->SetShiftState({TShiftStateItem::ssShift});
  plot.YAxis(0)->SetShiftState({TShiftStateItem::ssShift});
  plot.XAxis(0)->SetUserSelected(true);
  plot.YAxis(0)->SetUserSelected(true);
  EXPECT_TRUE(plot.XAxis(0)->UserSelected());
  // A delta of 120 reaches each selected object, one wheel event per axis.
  plot.Master().ObjectManager().MouseWheelFocusObjects(120, {}, {1, 1});
  EXPECT_EQ(wheels, 2);
}

TEST_F(PlotObjectModel, Selection_dropsOtherSelectionsWithoutShift) {
  plot.AddXAxis();
  plot.AddDataView();
  // The axis has no shift state, so selecting the data view drops the axis's selection.
  plot.XAxis(0)->SetUserSelected(true);
  plot.DataView(0)->SetUserSelected(true);
  EXPECT_FALSE(plot.XAxis(0)->UserSelected());
}

TEST_F(PlotObjectModel, LoadingBlocksEvents) {
  int adds = 0;
  plot.OnAddXAxis = [&](int) { ++adds; };
  // The add event is suppressed while loading, so only the second AddXAxis is counted.
  plot.SetLoading(true);
  plot.AddXAxis();
  plot.SetLoading(false);
  plot.AddXAxis();
  EXPECT_EQ(adds, 1);
}

TEST_F(PlotObjectModel, ConstructorChecks_reportFirstMissingArgument) {
  const TNotifyEvent h = [](TObject*) {};
  // The arguments are checked in order and the first missing one is reported: the owner, then the
  // handlers.
  EXPECT_EQ(ErrorOf([&] { FakeLayoutObject o(nullptr, h, h, h, h); }), "Owner must be assigned");
  // Both the insert and the rename handlers are null here, but the insert handler is reported
  // because it is checked first.
  EXPECT_EQ(ErrorOf([&] { FakeLayoutObject o(&plot, h, nullptr, h, nullptr); }),
            "OnInsert event handler can not be null");
  EXPECT_EQ(ErrorOf([&] { FakeLayoutObject o(&plot, h, h, h, nullptr); }), "AOnRename event handler can not be null");
  EXPECT_EQ(ErrorOf([&] { TiPlotObjectManager m(nullptr, h, h, h, h); }), "Owner must be Assigned");
  EXPECT_EQ(ErrorOf([&] { TiPlotObjectManager m(&plot, nullptr, h, h, h); }),
            "OnChange event handler can not be null");
  // No legend class is registered on this master, so AddLegend raises.
  EXPECT_EQ(ErrorOf([&] { plot.Master().AddLegend(); }), "No object class registered for Legend");
  // Indexing the empty axis list reports the index in the message.
  EXPECT_EQ(ErrorOf([&] { plot.XAxis(0); }), "List index out of bounds (0)");
}

TEST_F(PlotObjectModel, CustomizeLabel_handlerOrSetCustomizeLabelTextWins) {
  plot.AddXAxis();
  // The handler appends to the default label text, so 25 becomes "25 Hz".
  plot.OnXAxisCustomizeLabel = [](int, double, QString& label) { label += QStringLiteral(" Hz"); };
  EXPECT_EQ(plot.XAxis(0)->GetLabelText(25), "25 Hz");
  // Calling SetCustomizeLabelText inside the handler overrides the label, here to an empty string.
  plot.OnXAxisCustomizeLabel = [&](int, double, QString&) { plot.SetCustomizeLabelText(QString()); };
  EXPECT_EQ(plot.XAxis(0)->GetLabelText(25), "");
}

TEST(TiPlotTranslationManager, NewestEntryFirstAndCaseSensitive) {
  TiPlotTranslationManager table;
  // A string with no entry comes back unchanged.
  EXPECT_EQ(table.FindReplacement(QStringLiteral("Edit...")), "Edit...");
  table.CreateObject().OriginalString = QStringLiteral("Edit...");
  table.Items(0).ReplacementString = QStringLiteral("A");
  // The newly created entry is at index 0, and the later replacement B wins the lookup.
  table.CreateObject().OriginalString = QStringLiteral("Edit...");
  table.Items(0).ReplacementString = QStringLiteral("B");
  EXPECT_EQ(table.FindReplacement(QStringLiteral("Edit...")), "B");
  // Matching is case-sensitive, so the lower-case string finds no entry and is returned as given.
  EXPECT_EQ(table.FindReplacement(QStringLiteral("edit...")), "edit...");
}

TEST(TiPlotTranslationManager, FileLoadReversesOrderAndStopsAtLineWithoutTab) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("translation.txt"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each line holds the original, a tab, then the replacement; a second tab stays inside the
    // replacement.
    f.write("A\ta\r\nB\tb\tc\r\nC\tc\r\n");
  }
  TiPlotTranslationManager table;
  table.LoadFromFile(path);
  ASSERT_EQ(table.Count(), 3);
  // Each loaded line is inserted at the front, so the last line, C, becomes item 0.
  EXPECT_EQ(table.Items(0).OriginalString, "C");
  EXPECT_EQ(table.Items(1).ReplacementString, "b\tc");
  table.SaveToFile(path);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Saving writes from item 0 onwards with CRLF endings, which reverses the order once more.
  EXPECT_EQ(saved.readAll(), QByteArray("C\tc\r\nB\tb\tc\r\nA\ta\r\n"));
  saved.close();
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The blank second line has no tab.
    f.write("X\tx\n\nY\ty\n");
  }
  try {
    table.LoadFromFile(path);
    FAIL();
  } catch (const EPlotError& e) {
    EXPECT_EQ(e.Message(), "Error Loading Data - Invalid Format - Tab Deliminator Missing");
  }
  // The table was cleared before loading and keeps only X, the entry read before the bad line.
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table.Items(0).OriginalString, "X");
}

}  // namespace
