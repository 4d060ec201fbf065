/*
 * Drives the plot editor's small widgets through simulated mouse, key and dialog input. It checks
 * that only user actions fire the widgets' events and raise the form's userChanges count, while
 * values set by code stay silent. The fixtures build controls on a CountingEditorForm and connect
 * their handlers to EventCount counters. Hooks on ColorChooser, FileChooser and FontChooser stand
 * in for the dialogs, and each test clears its hook at the end so no later dialog gets its answer.
 * Tests that need painting, focus or timed repeats show the form first with ShowNow.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <QElapsedTimer>
#include <QTest>

#include "platform/widgets/ColorChooser.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/FontChooser.h"
#include "plot/channels/TiPlotChannel.h"
#include "plot/core/TiPlot.h"
#include "plot/core/TiPlotMasterManager.h"
#include "plot/editor/TiComponentEditorCheckBox.h"
#include "plot/editor/TiComponentEditorColorPicker.h"
#include "plot/editor/TiComponentEditorComboBox.h"
#include "plot/editor/TiComponentEditorFontPicker.h"
#include "plot/editor/TiComponentEditorListBox.h"
#include "plot/editor/TiComponentEditorOpenPicker.h"
#include "plot/editor/TiComponentEditorPageControl.h"
#include "plot/editor/TiComponentEditorRadioGroup.h"
#include "plot/editor/TiComponentEditorSavePicker.h"
#include "plot/editor/TiUpDown.h"
#include "tests/plot/editor/EditorControlInput.h"
#include "tests/plot/editor/EditorWidgetFixture.h"

using namespace std::chrono_literals;

namespace {

/// An edit with spin buttons on a shown editor form.
struct SpinForm : ::testing::Test {
  // The edit's bounds are set before SetAssociate. The first test expects the spin at left 60,
  // which is the edit's left 10 plus its width 50, with the edit's top 10 and height 21.
  SpinForm() {
    edit->SetBounds(10, 10, 50, 21);
    spin->SetAssociate(edit);
    edit->OnUpdate = updates.Handler();
    form.ShowNow();
  }
  // Presses land at y 3 and y 18 of the 21-pixel-high spin, so PressUp hits the upper half and
  // PressDown the lower half. The release uses the upper point.
  void PressUp() { EditorControlInput::Press(spin, 5, 3); }
  void PressDown() { EditorControlInput::Press(spin, 5, 18); }
  void ReleaseSpin() { EditorControlInput::Release(spin, 5, 3); }
  CountingEditorForm form;
  TiComponentEditorEdit* edit = new TiComponentEditorEdit(&form);
  TiUpDown* spin = new TiUpDown(&form);
  EventCount updates;
};

TEST_F(SpinForm, SitsAgainstItsEditAndStepsAsAUserEditWithinItsLimits) {
  EXPECT_EQ(spin->Left(), 60);
  EXPECT_EQ(spin->Top(), 10);
  EXPECT_EQ(spin->Height(), 21);

  // With both limits at 0 the step below zero still happens, so the expectations treat a 0..0
  // range as no limit: 0 steps down to -1 with one OnUpdate and at least one user change.
  spin->SetMin(0);
  spin->SetMax(0);
  edit->SetAsInteger(0);
  PressDown();
  ReleaseSpin();
  EXPECT_EQ(edit->AsInteger(), -1);
  EXPECT_EQ(updates.count, 1);
  EXPECT_GE(form.userChanges, 1);

  // The value is now capped at 59. An up step from 59 leaves the value as it is and fires no
  // update, and a setter value of 80 does not pass 59 either.
  spin->SetMax(59);
  spin->SetAsInteger(59);
  const int before = updates.count;
  PressUp();
  ReleaseSpin();
  EXPECT_EQ(edit->AsInteger(), 59);
  EXPECT_EQ(updates.count, before);
  spin->SetAsInteger(80);
  EXPECT_EQ(edit->AsInteger(), 59);
}

// Holds the up button down. The test expects one step at once, the first repeat no sooner than 400
// ms later, then 3 to 12 steps in the next 500 ms, and none in the 200 ms after release. Max 0
// leaves the range unlimited, as in the previous test.
TEST_F(SpinForm, AHeldButtonStepsOnceWaitsThenRepeats) {
  spin->SetMax(0);
  edit->SetAsInteger(0);
  QElapsedTimer clock;
  clock.start();
  PressUp();
  EXPECT_EQ(edit->AsInteger(), 1);
  // ProcessEventsUntil runs the event loop so the held button's repeats can happen. The 3000 ms
  // bound ends the wait if no repeat ever comes.
  ASSERT_TRUE(ProcessEventsUntil([this] { return edit->AsInteger() >= 2; }, 3000ms));
  EXPECT_GE(clock.elapsed(), 400);
  const int atRepeat = edit->AsInteger();
  clock.restart();
  ProcessEventsUntil([&] { return clock.elapsed() >= 500; }, 2000ms);
  ReleaseSpin();
  const int repeats = edit->AsInteger() - atRepeat;
  EXPECT_GE(repeats, 3);
  EXPECT_LE(repeats, 12);
  const int atRelease = edit->AsInteger();
  clock.restart();
  ProcessEventsUntil([&] { return clock.elapsed() >= 200; }, 1000ms);
  EXPECT_EQ(edit->AsInteger(), atRelease);
}

// Each control is first filled by its setter, which must fire nothing. It is then changed by a
// simulated key or click, which fires its event once and raises form.userChanges by one. Disable
// then clears the choice without an event.
TEST(EditorWidgets, ChoicesReachTheFormOnlyFromTheUser) {
  CountingEditorForm form;
  auto* check = new TiComponentEditorCheckBox(&form);
  check->SetBounds(10, 10, 120, 17);
  EventCount checkClicks;
  bool checkedAtClick = false;
  check->OnClick = [&](TObject*) {
    ++checkClicks.count;
    checkedAtClick = check->Checked();
  };
  check->SetAsBoolean(true);
  EXPECT_EQ(checkClicks.count, 0);
  // The click toggles the box that code set to true, and the handler already sees the new state,
  // so checkedAtClick is false.
  EditorControlInput::Click(check, 5, 8);
  EXPECT_EQ(checkClicks.count, 1);
  EXPECT_FALSE(checkedAtClick);
  EXPECT_EQ(form.userChanges, 1);
  check->Disable();
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(checkClicks.count, 1);

  auto* group = new TiComponentEditorRadioGroup(&form);
  group->SetItems({QStringLiteral("One"), QStringLiteral("Two")});
  group->SetBounds(10, 40, 120, 60);
  EventCount groupClicks;
  group->OnClick = groupClicks.Handler();
  // Reset so each control's user change is counted on its own.
  form.userChanges = 0;
  group->SetAsInteger(1);
  EXPECT_EQ(groupClicks.count, 0);
  group->setFocus();
  // Up from index 1 selects index 0 as a user choice.
  QTest::keyClick(group, Qt::Key_Up);
  EXPECT_EQ(group->AsInteger(), 0);
  EXPECT_EQ(groupClicks.count, 1);
  EXPECT_EQ(form.userChanges, 1);
  group->Disable();
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_EQ(groupClicks.count, 1);

  auto* combo = new TiComponentEditorComboBox(&form);
  combo->SetItems({QStringLiteral("Left"), QStringLiteral("Right")});
  combo->SetBounds(10, 110, 120, 21);
  form.ShowNow();
  EventCount comboChanges;
  EventCount comboClicks;
  combo->OnChange = comboChanges.Handler();
  form.userChanges = 0;
  // Two setters in a row: the string setter wins and selects index 0, and neither one fires
  // OnChange.
  combo->SetAsInteger(1);
  combo->SetAsString(QStringLiteral("Left"));
  EXPECT_EQ(combo->AsInteger(), 0);
  EXPECT_EQ(comboChanges.count, 0);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->AsString(), "Right");
  EXPECT_EQ(comboChanges.count, 1);
  EXPECT_EQ(form.userChanges, 1);
  // Disabling leaves no selection (-1) and paints the combo clBtnFace, again without OnChange.
  combo->Disable();
  EXPECT_EQ(combo->AsInteger(), -1);
  EXPECT_EQ(combo->Color(), clBtnFace);
  EXPECT_EQ(comboChanges.count, 1);
}

// The tab index is only stored. The active page stays the second one while TabIndex reads back 0.
TEST(TiComponentEditorPageControl, AStoredTabIndexSwitchesNothing) {
  TiComponentEditorPageControl pages;
  pages.AddPage(QStringLiteral("One"));
  QWidget* two = pages.AddPage(QStringLiteral("Two"));
  pages.SetActivePage(two);
  pages.SetTabIndex(0);
  EXPECT_EQ(pages.ActivePage(), two);
  EXPECT_EQ(pages.TabIndex(), 0);
}

/// A plot with three channels listed in an object list whose objects are
/// freed through the plot.
struct ChannelList : ::testing::Test {
  // Two AddChannel calls give the three channels the fixture lists, so the plot starts with one.
  ChannelList() {
    plot.AddChannel();
    plot.AddChannel();
    list->SetBounds(10, 10, 150, 100);
    // Each list item carries its channel's name, with the channel itself as the item's object.
    for (int i = 0; i < plot.ChannelCount(); ++i) list->AddObject(plot.Channel(i)->Name(), plot.Channel(i));
    // FreeObject maps the listed object back to its index in the channel manager and deletes it
    // through the plot. An object the manager does not hold (index below 0) is left alone.
    list->FreeObject = [this](TObject* object) {
      TiPlotKindManager& channels = plot.Master().ChannelManager();
      const int index = channels.GetIndex(dynamic_cast<TiPlotObject*>(object));
      if (index >= 0) plot.DeleteObject(channels, index);
    };
    list->OnItemMove = moves.Handler();
    form.ShowNow();
  }
  // Declared before form, so the plot is destroyed after the form and its list, whose FreeObject
  // uses the plot.
  TiPlot plot;
  CountingEditorForm form;
  TiComponentEditorListBox* list = new TiComponentEditorListBox(&form);
  EventCount moves;
};

// SelectLast picks index 2. Deleting it frees the third channel in the plot and moves the
// selection to the new last item, index 1.
TEST_F(ChannelList, DeletingTheSelectedObjectFreesItThroughThePlot) {
  TObject* third = list->Object(2);
  TObject* second = list->Object(1);
  list->SelectLast();
  list->DeleteSelectedObject();
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(plot.ChannelCount(), 2);
  EXPECT_EQ(list->Object(1), second);
  EXPECT_NE(static_cast<TObject*>(plot.Channel(1)), third);

  // The third object is no longer listed, so this call removes nothing.
  list->DeleteObjectIndex(third);
  EXPECT_EQ(list->Count(), 2);
  list->SetItemIndex(1);
  // DeleteObjectIndex only takes the item out of the list. The count drops to 1 and the selection
  // to 0, yet the plot still holds 2 channels.
  list->DeleteObjectIndex(list->Object(0));
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(plot.ChannelCount(), 2);

  // With an empty list and nothing selected, DeleteSelectedObject does nothing.
  TiComponentEditorListBox empty;
  empty.DeleteSelectedObject();
  EXPECT_EQ(empty.Count(), 0);
}

TEST_F(ChannelList, ADropBelowTheLastItemMovesItToTheEnd) {
  TObject* first = list->Object(0);
  list->SetItemIndex(0);
  // A drop at y 1000 lies below all three rows. The selected first item moves to index 2 and stays
  // selected, and OnItemMove fires once.
  list->DragDrop(list, 5, 1000);
  EXPECT_EQ(list->Object(2), first);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(moves.count, 1);
  // The item is already last, so the same drop moves nothing and fires no event.
  list->DragDrop(list, 5, 1000);
  EXPECT_EQ(moves.count, 1);
  // A drop whose source is not the list itself leaves the order as it is.
  list->DragDrop(&form, 5, 0);
  EXPECT_EQ(list->Object(2), first);
}

TEST_F(ChannelList, OnlyAUsersSelectionClicks) {
  EventCount clicks;
  list->OnClick = clicks.Handler();
  // Selecting by code fires no OnClick.
  list->SetItemIndex(0);
  EXPECT_EQ(clicks.count, 0);
  const int h = list->ItemHeight();
  // Clicks the middle of row 2: the row's top at 2*h plus half a row, so with h 16 the click is at
  // y 40.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 2 * h + h / 2));
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(clicks.count, 1);
  // Selecting by keyboard counts as a user's choice: Up from row 2 selects row 1 and clicks again.
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(clicks.count, 2);
}

TEST_F(ChannelList, ItemsShowColourBoxesAndTheSelectionInTeal) {
  // Row 1 draws no box and row 2 draws a blue one. Row 0 keeps the default colour, which the
  // checks expect to be clRed.
  list->OnGetData = [](int index, bool& drawColorBox, TColor& color, QString&) {
    drawColorBox = index != 1;
    if (index == 2) color = clBlue;
  };
  list->SetItemIndex(2);
  const QImage image = list->viewport()->grab().toImage();
  const int h = list->ItemHeight();
  // Samples each row at its vertical middle. x 10 lies inside the colour box, x 2 on its black
  // edge, and x 19 past the box, where the teal selection shows.
  const auto at = [&](int x, int row) { return image.pixelColor(x, row * h + h / 2); };
  EXPECT_EQ(at(10, 0), ToQColor(clRed));
  EXPECT_EQ(at(2, 0), ToQColor(clBlack));
  EXPECT_EQ(at(10, 1), ToQColor(clWindow));
  EXPECT_EQ(at(10, 2), ToQColor(clBlue));
  EXPECT_EQ(at(19, 2), ToQColor(clTeal));
}

TEST(TiComponentEditorColorPicker, OkReportsAndFiresCancelChangesNothing) {
  CountingEditorForm form;
  auto* picker = new TiComponentEditorColorPicker(&form);
  // The button is 21 wide at x 26, so it ends at 47, the picker's full width, and sits at the
  // right edge beside the swatch.
  EXPECT_EQ(picker->Width(), 47);
  EXPECT_EQ(picker->Button().width(), 21);
  EXPECT_EQ(picker->Button().x(), 26);
  EventCount changes;
  picker->OnChange = changes.Handler();
  // A hook that returns no colour acts as Cancel: the colour stays clRed and OnChange does not
  // fire.
  ColorChooser::SetHook([](const ColorChoice&) { return std::optional<TColor>(); });
  picker->Button().click();
  EXPECT_EQ(picker->Color(), clRed);
  EXPECT_EQ(changes.count, 0);
  // This hook acts as OK and returns the offered colour with bits flipped, so the stored value
  // must come from the dialog's answer. The hook is cleared straight away so no later dialog uses
  // it.
  ColorChooser::SetHook([](const ColorChoice& choice) { return std::optional<TColor>(choice.color ^ 0xFFFF00); });
  picker->Button().click();
  ColorChooser::SetHook({});
  EXPECT_EQ(picker->Color(), TColor(0xFFFFFF));
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(form.userChanges, 1);

  picker->SetColor(clLime);
  // Reads the swatch pixel at (10, 10), which lies left of the button.
  const auto swatch = [&] { return picker->grab().toImage().pixelColor(10, 10); };
  EXPECT_EQ(swatch(), ToQColor(clLime));
  // Disabling paints the swatch clBtnFace and disables the button. Enabling shows the stored
  // clLime again.
  picker->Disable();
  EXPECT_EQ(swatch(), ToQColor(clBtnFace));
  EXPECT_FALSE(picker->Button().isEnabled());
  picker->Enable();
  EXPECT_EQ(swatch(), ToQColor(clLime));
}

TEST(EditorFilePickers, StartFromTheNameAndTheDefaultFolderOnlyOnce) {
  CountingEditorForm form;
  std::vector<FileDialogChoice> asked;
  std::optional<FileAnswer> answer;
  // The hook records each dialog request and answers with whatever answer holds at that moment. An
  // empty answer acts as Cancel.
  FileChooser::SetFilesHook([&](const FileDialogChoice& choice) {
    asked.push_back(choice);
    return answer;
  });
  auto* open = new TiComponentEditorOpenPicker(&form);
  // A name ending in a separator names only a folder. The first request is expected to have an
  // initial path ending in Untitled and to use the default folder.
  open->SetFileName(QStringLiteral("/tmp/plots/"));
  open->SetDefaultDir(QStringLiteral("/tmp/first"));
  EventCount changes;
  open->OnChange = changes.Handler();
  // This first click is cancelled, so there is no OnChange.
  open->click();
  answer = FileAnswer{{QStringLiteral("/tmp/plots/a.dat"), QStringLiteral("/tmp/plots/b.dat")}, 1};
  open->SetAllowMultiSelect(true);
  // This second request no longer starts in the default folder, which the picker uses only once.
  // With multi-select on, the picker takes both files and reports the first as FileName.
  open->click();
  auto* save = new TiComponentEditorSavePicker(&form);
  save->SetFilter(QStringLiteral("Data (*.dat)|*.dat"));
  answer = FileAnswer{{QStringLiteral("/tmp/out.dat")}, 1};
  // The save picker has no name, so its request starts with an empty initial path. Execute returns
  // true when a file is chosen.
  EXPECT_TRUE(save->Execute());
  FileChooser::SetFilesHook({});

  ASSERT_EQ(asked.size(), 3u);
  EXPECT_TRUE(asked[0].initialPath.endsWith(QStringLiteral("Untitled"))) << asked[0].initialPath.toStdString();
  EXPECT_EQ(asked[0].directory, "/tmp/first");
  EXPECT_NE(asked[1].directory, "/tmp/first");
  EXPECT_TRUE(asked[2].initialPath.isEmpty());
  EXPECT_EQ(open->FileName(), "/tmp/plots/a.dat");
  EXPECT_EQ(open->Files().size(), 2);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(save->FileName(), "/tmp/out.dat");
  // Two user changes: the open picker's second click and the save.
  EXPECT_EQ(form.userChanges, 2);
}

TEST(TiComponentEditorFontPicker, OkAssignsTheChosenFontCancelKeepsIt) {
  CountingEditorForm form;
  auto* picker = new TiComponentEditorFontPicker(&form);
  picker->Font().SetSize(10);
  EventCount changes;
  picker->OnChange = changes.Handler();
  // An empty answer acts as Cancel: size 10 stays and OnChange does not fire.
  FontChooser::SetHook([](const FontChoice&) { return std::optional<FontChoice>(); });
  picker->click();
  EXPECT_EQ(picker->Font().Size(), 10);
  EXPECT_EQ(changes.count, 0);
  // OK with weight 700 must turn on the bold style while the size stays at 10.
  FontChooser::SetHook([](const FontChoice& choice) {
    FontChoice bold = choice;
    bold.weight = 700;
    return std::optional<FontChoice>(bold);
  });
  picker->click();
  FontChooser::SetHook({});
  EXPECT_TRUE(picker->Font().Style().Contains(TFontStyle::fsBold));
  EXPECT_EQ(picker->Font().Size(), 10);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(form.userChanges, 1);
}

}  // namespace
