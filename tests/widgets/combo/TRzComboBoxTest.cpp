/*
 * Tests TRzComboBox in drop-down-list style with three upper-case items. It covers lookups and
 * index writes that fire no events, type-ahead search with a timed reset, and wheel steps that
 * accumulate partial notches. It also checks an item-to-value mapping, read-only and colour
 * behaviour, the width and height of the drop-down, completion in the editable style, auto
 * drop-down, and the events fired when a row is picked. CountingComboBox overrides InvalidKey so
 * that rejected keys can be counted, and the fixture counts OnChange and OnClick.
 */
#include <memory>

#include <QApplication>
#include <QListWidget>

#include "platform/drawing/TCanvas.h"
#include "platform/widgets/TForm.h"
#include "tests/widgets/support/WidgetInput.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/combo/TRzComboBox.h"

#include <gtest/gtest.h>

namespace {
// Counts the invalid-key beeps instead of sounding them.
class CountingComboBox : public TRzComboBox {
public:
  using TRzComboBox::TRzComboBox;
  // Incremented by InvalidKey; tests read it directly.
  int beeps = 0;

protected:
  void InvalidKey() override { ++beeps; }
};

// The items are BYPASS, HIGH PASS and HAMMING at indexes 0, 1 and 2. Every expected index below
// depends on this order.
struct ComboFixture : ::testing::Test {
  std::unique_ptr<TForm> form = std::make_unique<TForm>();
  CountingComboBox* combo = new CountingComboBox(form.get());
  int changes = 0;
  int clicks = 0;

  void SetUp() override {
    form->SetBounds(0, 0, 300, 200);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->SetItems({QStringLiteral("BYPASS"), QStringLiteral("HIGH PASS"), QStringLiteral("HAMMING")});
    combo->OnChange = [this](TObject*) { ++changes; };
    combo->OnClick = [this](TObject*) { ++clicks; };
  }
};

/// The open drop-down list on the screen, or null.
QListWidget* OpenList() {
  // Opens nothing itself; callers drop the list down before calling. It returns the first visible
  // QListWidget among the top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* candidate = qobject_cast<QListWidget*>(w); candidate != nullptr && candidate->isVisible()) {
      return candidate;
    }
  }
  return nullptr;
}

// FindItem matches regardless of case. A miss returns false and keeps the selection at 1, and
// neither a hit nor a miss fires OnChange or OnClick.
TEST_F(ComboFixture, FindItem_selectsInAnyCaseWithoutEvents) {
  EXPECT_TRUE(combo->FindItem(QStringLiteral("high pass")));
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_FALSE(combo->FindItem(QStringLiteral("LOW PASS")));
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(changes + clicks, 0);
}

// Index 7 is past the last item (2), so nothing is selected and ItemIndex reads -1. Neither write
// fires an event.
TEST_F(ComboFixture, ItemIndex_writeIsSilentAndOutOfRangeSelectsNothing) {
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->Text(), QStringLiteral("HAMMING"));
  combo->SetItemIndex(7);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(changes + clicks, 0);
}

// "h" picks HIGH PASS, the first item starting with h. "a" extends the search to "ha", which picks
// HAMMING. Each step fires OnChange and OnClick. After the search string clears, with up to 5000
// ms allowed for that, "b" starts a fresh search and picks BYPASS.
TEST_F(ComboFixture, TypedLetters_searchByPrefixUntilThePauseClearsThem) {
  WidgetInput::Type(combo, QStringLiteral("h"));
  EXPECT_EQ(combo->ItemIndex(), 1);
  WidgetInput::Type(combo, QStringLiteral("a"));
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(clicks, 2);
  ASSERT_TRUE(WidgetInput::WaitUntil([this] { return combo->SearchString().isEmpty(); }, 5000));
  WidgetInput::Type(combo, QStringLiteral("b"));
  EXPECT_EQ(combo->ItemIndex(), 0);
}

// "hx" matches nothing, so the key goes to InvalidKey. The selection and the search string stay as
// they were after "h".
TEST_F(ComboFixture, TypedLetterMatchingNothing_beepsAndKeepsSelectionAndSearch) {
  WidgetInput::Type(combo, QStringLiteral("h"));
  WidgetInput::Type(combo, QStringLiteral("x"));
  EXPECT_EQ(combo->beeps, 1);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->SearchString(), QStringLiteral("h"));
}

// A delta of -120 is one notch toward the next item and +120 one notch back. Each case lists the
// start index, the delta, the expected index and the expected OnChange count. At either end a
// notch changes nothing and fires nothing. From -1, a notch up lands on 0 without an event. A
// delta of -60, half a notch, moves nothing, and -240 moves two items with two events.
TEST_F(ComboFixture, Wheel_stepsPerWholeNotchAndStopsAtTheEnds) {
  struct Case {
    int start;
    int delta;
    int index;
    int events;
  };
  for (const Case c : {Case{0, -120, 1, 1}, Case{2, -120, 2, 0}, Case{0, 120, 0, 0}, Case{-1, 120, 0, 0},
                       Case{2, 120, 1, 1}, Case{0, -60, 0, 0}, Case{0, -240, 2, 2}}) {
    combo->SetItemIndex(c.start);
    changes = 0;
    WidgetInput::Wheel(combo, c.delta);
    EXPECT_EQ(combo->ItemIndex(), c.index) << c.start << " " << c.delta;
    EXPECT_EQ(changes, c.events) << c.start << " " << c.delta;
    // Only in the -60 case is -c.delta % 120 nonzero: 60 % 120 = 60. That wheel step cancels the
    // stored half notch so it cannot carry into the next case. For the other cases the remainder
    // is 0.
    WidgetInput::Wheel(combo, -c.delta % 120);  // settle a half notch
  }
}

// Two -60 deltas add up to one whole notch, so the second one moves the selection to index 1.
TEST_F(ComboFixture, Wheel_halfNotchesAddUp) {
  combo->SetItemIndex(0);
  WidgetInput::Wheel(combo, -60);
  EXPECT_EQ(combo->ItemIndex(), 0);
  WidgetInput::Wheel(combo, -60);
  EXPECT_EQ(combo->ItemIndex(), 1);
}

// ClearItemsValues replaces the three fixture items. An item with an empty value reports its text,
// so Value gives "Shelf". SetValue selects the first item with a matching value, so "0" gives Peak
// rather than Notch, and an unknown value selects nothing. None of this fires OnChange.
TEST_F(ComboFixture, Value_mapsItemsAndValues) {
  combo->ClearItemsValues();
  combo->AddItemValue(QStringLiteral("Peak"), QStringLiteral("0"));
  combo->AddItemValue(QStringLiteral("Shelf"), QString());
  combo->AddItemValue(QStringLiteral("Notch"), QStringLiteral("0"));
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Value(), QStringLiteral("Shelf"));
  combo->SetValue(QStringLiteral("0"));
  EXPECT_EQ(combo->ItemIndex(), 0);
  combo->SetValue(QStringLiteral("none"));
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(changes, 0);
}

// Both items map to "0". A wheel step to "Also peak" must stay there, rather than being moved back
// to the first item with that value.
TEST_F(ComboFixture, Value_userChoiceStaysOnAnItemThatSharesItsValue) {
  combo->ClearItemsValues();
  combo->AddItemValue(QStringLiteral("Peak"), QStringLiteral("0"));
  combo->AddItemValue(QStringLiteral("Also peak"), QStringLiteral("0"));
  combo->SetItemIndex(0);
  WidgetInput::Wheel(combo, -120);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Value(), QStringLiteral("0"));
}

// ReadOnly switches the colour to clInfoBk and blocks type-ahead, the wheel and the click that
// would open the list. The pixel 10 from the right edge at mid-height is expected to show the
// read-only colour.
TEST_F(ComboFixture, ReadOnly_ignoresTypingWheelAndClicksAndShowsItsColour) {
  combo->SetItemIndex(0);
  combo->SetReadOnly(true);
  EXPECT_EQ(combo->Color(), clInfoBk);
  WidgetInput::Type(combo, QStringLiteral("h"));
  WidgetInput::Wheel(combo, -120);
  WidgetInput::Click(combo, QPoint(5, 5));
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(changes + clicks, 0);
  const QImage image = combo->grab().toImage();
  const QRgb face = image.pixel(combo->Width() - 10, combo->Height() / 2) & 0xFFFFFF;
  EXPECT_EQ(face, ColorToQRgb(clInfoBk) & 0xFFFFFF);  // no drop-down button
}

TEST_F(ComboFixture, DropDownWidth_followsTheLongestItem) {
  TCanvas measure;
  // The measuring canvas takes the combo's font, so its text widths match what the list draws.
  measure.Font().Assign(combo->Font());
  combo->SetWidth(60);
  const int widest = measure.TextWidth(QStringLiteral("HIGH PASS"));
  // With three items the width is the widest text plus 8, but never below the combo's 60 pixels.
  EXPECT_EQ(combo->DropDownListWidth(), std::max(widest + 8, 60));
  // The eight Add calls bring the list to eleven items. Expected widths then include 17 more, and
  // an explicit DropDownWidth of 200 overrides the calculation.
  for (int i = 0; i < 8; ++i) {
    combo->Add(QStringLiteral("X"));
  }
  EXPECT_EQ(combo->DropDownListWidth(), std::max(widest + 17 + 8, 60));
  combo->SetDropDownWidth(200);
  EXPECT_EQ(combo->DropDownListWidth(), 200);
}

TEST_F(ComboFixture, DropDownList_isAWholeNumberOfRowsHighAndShowsEveryRowWhole) {
  // The band panels' type list: eleven items in an 11-pixel font, of which
  // eight show; the others stand for larger fonts, short lists and
  // owner-drawn rows of their own height.
  const QStringList types = {"Peak",      "Low Shelf", "High Shelf", "LPF -6dB",  "LPF -12dB", "HPF -6dB",
                             "HPF -12dB", "Allpass 1", "Allpass 2",  "Band Pass", "Band Stop"};
  struct Case {
    const char* name;
    QStringList items;
    const char* face;
    int fontHeight;
    TComboBoxStyle style;
    int itemHeight;
    int rows;
  };
  // Each case gives the visible row count expected: eight for the eleven items whatever the font
  // or row height, and three when there are only three items.
  const Case cases[] = {
      {"band types", types, "Tahoma", -11, TComboBoxStyle::csDropDownList, 0, 8},
      {"large font", types, "Arial", -20, TComboBoxStyle::csDropDownList, 0, 8},
      {"three items", types.mid(0, 3), "Tahoma", -11, TComboBoxStyle::csDropDownList, 0, 3},
      {"owner-drawn rows", types, "Tahoma", -11, TComboBoxStyle::csOwnerDrawFixed, 20, 8},
  };
  // The form is shown once. Each case then restyles the combo, refills it, drops it down, checks
  // the list and closes it again.
  ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  for (const Case& c : cases) {
    combo->SetStyle(c.style);
    combo->SetItems(c.items);
    combo->Font().SetName(QLatin1String(c.face));
    combo->Font().SetHeight(c.fontHeight);
    if (c.itemHeight > 0) {
      combo->SetItemHeight(c.itemHeight);
    }
    combo->SetDroppedDown(true);
    QListWidget* list = OpenList();
    ASSERT_NE(list, nullptr) << c.name;
    // The row height is read from the first item. For owner-drawn rows it must equal the
    // ItemHeight that was set.
    const int rowHeight = list->visualItemRect(list->item(0)).height();
    if (c.itemHeight > 0) {
      EXPECT_EQ(rowHeight, c.itemHeight) << c.name;
    }
    const QRect shown = list->viewport()->rect();
    // A viewport exactly rows times the row height high leaves no room for a partial row.
    EXPECT_EQ(shown.height(), c.rows * rowHeight) << c.name;
    int whole = 0;
    for (int row = 0; row < list->count(); ++row) {
      const QRect item = list->visualItemRect(list->item(row));
      // Every item must be either wholly inside the viewport or wholly outside it, and the whole
      // ones must number exactly rows.
      EXPECT_TRUE(shown.contains(item) || !shown.intersects(item))
          << c.name << ": item " << row << " cut at " << item.top() << ".." << item.bottom() << " in a list "
          << shown.height() << " high";
      whole += shown.contains(item) ? 1 : 0;
    }
    EXPECT_EQ(whole, c.rows) << c.name;
    combo->SetDroppedDown(false);
  }
}

TEST_F(ComboFixture, Colours_followFocusAndTheFormsColour) {
  // SetColor sets both the normal and the focus colour. A separate focus colour is then set and
  // shown once focus arrives, and disabling the combo shows clBtnFace.
  combo->SetColor(0x00FFFFDF);
  EXPECT_EQ(combo->NormalColor(), 0x00FFFFDFu);
  EXPECT_EQ(combo->FocusColor(), 0x00FFFFDFu);
  combo->SetFocusColor(clYellow);
  ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  combo->SetFocus();
  // Focus arrives through the event loop, so the test waits for it before reading Color.
  ASSERT_TRUE(WidgetInput::WaitUntil([this] { return combo->IsFocused(); }));
  EXPECT_EQ(combo->Color(), clYellow);
  combo->SetEnabled(false);
  EXPECT_EQ(combo->Color(), clBtnFace);
}

// In csDropDown style, typing "hi" completes to HIGH PASS, selects index 1 and fires OnMatch once.
// With AllowEdit off, "q" is rejected through InvalidKey and the search string stays "hi".
TEST_F(ComboFixture, Editable_completesTypedTextFromTheItems) {
  combo->SetStyle(TComboBoxStyle::csDropDown);
  int matches = 0;
  combo->OnMatch = [&matches](TObject*) { ++matches; };
  WidgetInput::Type(combo, QStringLiteral("hi"));
  EXPECT_EQ(combo->Text(), QStringLiteral("HIGH PASS"));
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(matches, 1);
  combo->SetAllowEdit(false);
  WidgetInput::Type(combo, QStringLiteral("q"));
  EXPECT_EQ(combo->beeps, 1);
  EXPECT_EQ(combo->SearchString(), QStringLiteral("hi"));
}

// With AutoDropDown on, the first typed key opens the list and fires OnDropDown once, and the same
// key still selects HIGH PASS by type-ahead.
TEST_F(ComboFixture, AutoDropDown_opensTheListOnATypedKey) {
  combo->SetAutoDropDown(true);
  int dropDowns = 0;
  combo->OnDropDown = [&dropDowns](TObject*) { ++dropDowns; };
  ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  WidgetInput::Type(combo, QStringLiteral("h"));
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(dropDowns, 1);
  EXPECT_EQ(combo->ItemIndex(), 1);
  combo->SetDroppedDown(false);
  EXPECT_FALSE(combo->DroppedDown());
}

// Clicking the combo opens a list at least as wide as the combo. Clicking row 2 closes it and
// fires OnChange, OnClick and OnSelEndOk once each.
TEST_F(ComboFixture, DropDownList_choosingAnItemSelectsItWithEvents) {
  int accepted = 0;
  combo->OnSelEndOk = [&accepted](TObject*) { ++accepted; };
  ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  WidgetInput::Click(combo, QPoint(5, 5));
  ASSERT_TRUE(combo->DroppedDown());
  QListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->width(), combo->Width());
  const QPoint at = list->visualItemRect(list->item(2)).center();
  WidgetInput::Click(list->viewport(), at);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(accepted, 1);
}

// The button's caption marks H as its accelerator. With the combo focused, a plain "h" still goes
// to the combo's type-ahead search and selects index 1, and the button is not clicked.
TEST_F(ComboFixture, TypedLetters_stayWithTheComboEvenWhenAButtonHasThatAccelerator) {
  auto* button = new TRzButton(form.get());
  button->SetTop(40);
  button->SetCaption(QStringLiteral("&Hold"));
  int accelerated = 0;
  button->OnClick = [&accelerated](TObject*) { ++accelerated; };
  ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  combo->SetFocus();
  ASSERT_TRUE(WidgetInput::WaitUntil([this] { return combo->IsFocused(); }));
  WidgetInput::Type(combo, QStringLiteral("h"));
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(accelerated, 0);
}

}  // namespace
