/*
 * Exercises TRzComboBox's item list. It covers case-insensitive sorting that keeps the selection
 * on its item, CharCase conversion of items, text and typing, and a placeholder hint that survives
 * style changes. It also covers OnSelect against OnChange for a pick from the open list, owner
 * drawing through OnDrawItem, and the delegate count after style switches. OpenList shows the
 * form, clicks the combo, and finds the drop-down as a visible top-level QListWidget. The list
 * tests therefore inspect the real popup.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include "platform/drawing/TCanvas.h"
#include "platform/widgets/TForm.h"
#include "tests/widgets/support/WidgetInput.h"
#include "widgets/combo/TRzComboBox.h"

#include <gtest/gtest.h>

namespace {

struct ComboItemsFixture : ::testing::Test {
  std::unique_ptr<TForm> form = std::make_unique<TForm>();
  TRzComboBox* combo = new TRzComboBox(form.get());

  void SetUp() override { form->SetBounds(0, 0, 300, 200); }

  // Returns null when the form cannot be shown active or no visible list appears, so callers
  // ASSERT on the result. It takes the first visible QListWidget among all the top-level widgets.
  QListWidget* OpenList() {
    if (!WidgetInput::ShowActive(form.get())) {
      return nullptr;
    }
    WidgetInput::Click(combo, QPoint(5, 5));
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* list = qobject_cast<QListWidget*>(w); list != nullptr && list->isVisible()) {
        return list;
      }
    }
    return nullptr;
  }
};

// Index 0, "low shelf", is selected before sorting; after the sort it sits at index 2 and Text
// still shows it. Add returns the sorted position: "Hamming" goes in at 1, between "Bypass" and
// "high shelf". That pushes the selection to 3.
TEST_F(ComboItemsFixture, Sorted_sortsTheItemsIgnoringCaseAndAddsInPlace) {
  combo->SetItems({QStringLiteral("low shelf"), QStringLiteral("Bypass"), QStringLiteral("high shelf")});
  combo->SetItemIndex(0);
  combo->SetSorted(true);
  EXPECT_EQ(combo->Items(), (QStringList{QStringLiteral("Bypass"), QStringLiteral("high shelf"), QStringLiteral("low shelf")}));
  EXPECT_EQ(combo->Text(), QStringLiteral("low shelf"));  // the selection follows its item
  EXPECT_EQ(combo->Add(QStringLiteral("Hamming")), 1);
  EXPECT_EQ(combo->Items().at(1), QStringLiteral("Hamming"));
  EXPECT_EQ(combo->ItemIndex(), 3);
}

// Switching to upper case rewrites the existing items and the text. Later Add calls and keys typed
// into the inner QLineEdit are converted too, so a typed "lp" reads back as "LP" in both the combo
// and the edit.
TEST_F(ComboItemsFixture, CharCase_convertsItemsTextAndWhatIsTyped) {
  combo->SetItems({QStringLiteral("Peak")});
  combo->SetText(QStringLiteral("Notch"));
  combo->SetCharCase(TEditCharCase::ecUpperCase);
  EXPECT_EQ(combo->Items(), QStringList{QStringLiteral("PEAK")});
  EXPECT_EQ(combo->Text(), QStringLiteral("NOTCH"));
  combo->Add(QStringLiteral("allpass"));
  EXPECT_EQ(combo->Items().at(1), QStringLiteral("ALLPASS"));
  // Clearing the text first means the typed letters make up the whole edit content.
  combo->SetText(QString());
  ASSERT_TRUE(WidgetInput::ShowActive(form.get()));
  auto* edit = combo->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  WidgetInput::Type(edit, QStringLiteral("lp"));
  EXPECT_EQ(combo->Text(), QStringLiteral("LP"));
  EXPECT_EQ(edit->text(), QStringLiteral("LP"));
}

TEST_F(ComboItemsFixture, TextHint_isTheEmptyEditPartsGreyText) {
  combo->SetTextHint(QStringLiteral("Filter type"));
  // The hint is checked on the inner QLineEdit. After switching to csDropDownList and back, the
  // edit is looked up again, since the style change may have replaced it, and the new one still
  // carries the hint.
  auto* edit = combo->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->placeholderText(), QStringLiteral("Filter type"));
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->SetStyle(TComboBoxStyle::csDropDown);
  edit = combo->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->placeholderText(), QStringLiteral("Filter type"));
}

// Setting the index from code fires neither event. Clicking the third row of the open list selects
// index 2, fires OnSelect once and leaves OnChange at zero.
TEST_F(ComboItemsFixture, OnSelect_replacesOnChangeWhenTheUserPicks) {
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->SetItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  int selects = 0;
  int changes = 0;
  combo->OnSelect = [&selects](TObject*) { ++selects; };
  combo->OnChange = [&changes](TObject*) { ++changes; };
  combo->SetItemIndex(1);  // code: no event
  EXPECT_EQ(selects, 0);
  QListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  // The click goes to the viewport, which receives the list's mouse events, at the centre of the
  // item's visual rectangle.
  WidgetInput::Click(list->viewport(), list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(changes, 0);
}

TEST_F(ComboItemsFixture, OwnerDrawn_openListDrawsEachItemThroughOnDrawItem) {
  // In csOwnerDrawFixed style, the painting of each row is handed to OnDrawItem.
  combo->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
  combo->SetItems({QStringLiteral("red"), QStringLiteral("green")});
  std::vector<int> drawn;
  // Each item fills its rectangle with its own colour on the combo's canvas.
  combo->OnDrawItem = [this, &drawn](TObject*, int index, TRect r, TOwnerDrawState) {
    drawn.push_back(index);
    combo->Canvas().Brush().SetColor(index == 0 ? clRed : clLime);
    combo->Canvas().FillRect(r);
  };
  QListWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  // Calls made while the list was opening are dropped, so the checks cover only the repaint that
  // grab triggers.
  drawn.clear();
  const QImage shown = list->grab().toImage();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), 0), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), 1), drawn.end());
  const QRect first = list->visualItemRect(list->item(0));
  const QRect second = list->visualItemRect(list->item(1));
  // Owner-drawn rows take the combo's ItemHeight.
  EXPECT_EQ(first.height(), combo->ItemHeight());
  // grab returns an image at the device pixel ratio, so the logical item centres are scaled before
  // sampling. Red is expected at the first row and lime at the second.
  const qreal ratio = shown.devicePixelRatio();
  EXPECT_EQ(shown.pixel(QPoint(first.center().x(), first.center().y()) * ratio) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shown.pixel(QPoint(second.center().x(), second.center().y()) * ratio) & 0xFFFFFF, 0x00FF00u);
}

// Every style change should leave the open list with exactly one item delegate. The list is closed
// after each check so that OpenList's click opens it afresh for the next style.
TEST_F(ComboItemsFixture, StyleSwitches_leaveTheOpenListOneDelegate) {
  combo->SetItems({QStringLiteral("red"), QStringLiteral("green")});
  for (TComboBoxStyle style : {TComboBoxStyle::csOwnerDrawFixed, TComboBoxStyle::csDropDownList,
                               TComboBoxStyle::csOwnerDrawVariable, TComboBoxStyle::csDropDownList}) {
    combo->SetStyle(style);
    QListWidget* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->findChildren<QAbstractItemDelegate*>().size(), 1) << "a replaced delegate stayed";
    combo->SetDroppedDown(false);
  }
}

}  // namespace
