/*
 * Checks how preset rows are laid out as list text, how a typed name becomes the 14 bytes a preset
 * keeps, and how the store and recall lists drive the name dialog. Each fixture builds a recording
 * host with English texts, then both lists and the name dialog over that one host. Picking a list
 * row opens the name dialog as the list's child with that row's index and mode. OK or Return then
 * hands a store or a recall to the host, and the tests read it back from the host's records and
 * both lists' rows.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "dialogs/PresetList.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TValueListEditor.h"
#include "tests/dialogs/RecordingDialogHost.h"
#include "tests/support/EditInput.h"
#include "widgets/buttons/TRzBmpButton.h"

namespace {

const QByteArray kAbcd = QByteArrayLiteral("ABCD          ");

TEST(PresetListTest, Rows_holdKeysAndDefaultNamesAsTheListText) {
  // The recall list has one extra row, F00 at index 0, before U01 to U30; the store list starts at
  // U01, so its row i holds U(i+1).
  const PresetList recall(true, 30);
  ASSERT_EQ(recall.Count(), 31);
  EXPECT_EQ(recall.Line(0), QStringLiteral("     F00=  Default Preset"));
  EXPECT_EQ(recall.Line(30), QStringLiteral("     U30=  Default Preset"));
  const PresetList store(false, 30);
  ASSERT_EQ(store.Count(), 30);
  EXPECT_EQ(store.Line(0), QStringLiteral("     U01=  Default Preset"));
  // Text joins the rows with CR LF, and each row is 25 characters, so the second row starts at 25
  // + 2 = 27.
  EXPECT_EQ(store.Text().mid(27, 25), QStringLiteral("     U02=  Default Preset"));
}

TEST(PresetListTest, SetName_keepsEveryRowInPlaceWhateverTheBytes) {
  PresetList list(false, 30);
  // Carriage return, line feed and NUL bytes show as blanks in the row, so splitting Text on CR LF
  // still gives exactly 30 rows.
  list.SetName(2, QByteArrayLiteral("AB\r\nCD\0\0\0\0\0\0\0\0"));
  list.SetName(3, QByteArrayLiteral("XY"));
  list.SetName(30, kAbcd);  // outside: ignored
  const QStringList lines = list.Text().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 30);
  EXPECT_EQ(lines[2], QStringLiteral("     U03=  AB  CD        "));
  EXPECT_EQ(lines[3], QStringLiteral("     U04=  XY            "));
  EXPECT_EQ(lines[4], QStringLiteral("     U05=  Default Preset"));
  EXPECT_EQ(list.Name(3), QByteArrayLiteral("XY            "));
}

TEST(PresetListTest, PaddedName_cutsAtACharacterBoundary) {
  struct Case {
    QString text;
    QByteArray bytes;
  };
  // PaddedName always yields 14 bytes in the ANSI code page, padding with blanks and dropping any
  // character that would cross byte 14: A plus six two-byte characters is 13 bytes, the seventh
  // would make 15, so one blank ends it.
  const Case cases[] = {
      {QStringLiteral("ABCD"), kAbcd},
      {QStringLiteral("ABCDEFGHIJKLMN"), QByteArrayLiteral("ABCDEFGHIJKLMN")},
      // 13 Latin bytes, then a two-byte character that does not fit.
      {QStringLiteral("ABCDEFGHIJKLM中"), QByteArrayLiteral("ABCDEFGHIJKLM ")},
      {QStringLiteral("A中文中文中文中"), QByteArrayLiteral("A") + WideToAnsi(QStringLiteral("中文中文中文")) + " "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PresetList::PaddedName(c.text), c.bytes) << c.text.toStdString();
    EXPECT_EQ(PresetList::PaddedName(c.text).size(), 14);
  }
}

/// The two lists and the name dialog over a recording host, as the program
/// creates them.
class PresetDialogsTest : public ::testing::Test {
protected:
  // Show reads each caption by one of these text IDs.
  PresetDialogsTest() {
    host.englishTexts = {{QStringLiteral("SID_SAVE_PRESET"), QStringLiteral("Store Preset")},
                         {QStringLiteral("SID_RECALL_PRESET"), QStringLiteral("Recall Preset")},
                         {QStringLiteral("SID_PST_NUM"), QStringLiteral("Number")},
                         {QStringLiteral("SID_PST_NAME"), QStringLiteral("Name")},
                         {QStringLiteral("SID_EXIT_OK"), QStringLiteral("OK")}};
  }
  void PressKey(QWidget* target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
  }
  QLineEdit* Line() const { return edit()->findChild<QLineEdit*>(); }
  TEdit* edit() const { return names.edName; }

  // Declared first, so it is built before the three dialogs that take it and destroyed after them.
  RecordingDialogHost host;
  TfmStorePreset store{host};
  TfmRecallPreset recall{host};
  TfmStoreName names{host};
};

TEST_F(PresetDialogsTest, FormShow_setsTheLanguageTexts) {
  store.Show();
  names.Show();
  EXPECT_EQ(store.Caption(), QStringLiteral("Store Preset"));
  EXPECT_EQ(store.lPresetSelect->Caption(), QStringLiteral("Store Preset"));
  EXPECT_EQ(store.vledPresetName->TitleCaptions(), (QStringList{"Number", "Name"}));
  EXPECT_EQ(names.lblPresetName->Caption(), QStringLiteral("Name"));
  EXPECT_EQ(names.btnOK->Caption(), QStringLiteral("OK"));
  EXPECT_EQ(store.width(), 260);
  EXPECT_EQ(store.height(), 319);
  EXPECT_EQ(recall.height(), 316);
  EXPECT_EQ(names.width(), 240);
  EXPECT_EQ(names.height(), 148);
  names.Close();
  store.Close();
}

TEST_F(PresetDialogsTest, PickingALine_titlesTheNameDialogAndSetsItsMode) {
  struct Case {
    PresetListForm* list;
    int line;
    const char* title;
    int index;
    bool editable;
  };
  // Row numbers are one-based. The store list's row 3 is U03 at index 2, the recall list's row 1
  // is F00 at index 0, and its row 31 is U30 at index 30. Only the store list makes the name
  // editable.
  const Case cases[] = {{&store, 3, "U03 : ", 2, true},
                        {&store, 30, "U30 : ", 29, true},
                        {&recall, 1, "F00 : ", 0, false},
                        {&recall, 31, "U30 : ", 30, false}};
  for (const Case& c : cases) {
    c.list->Show();
    c.list->vledPresetName->PickRow(c.line);
    EXPECT_TRUE(names.isVisible());
    EXPECT_EQ(names.parentWidget(), c.list);
    EXPECT_EQ(names.lTitle->Caption(), QLatin1String(c.title));
    EXPECT_EQ(names.PresetIndex, c.index);
    EXPECT_EQ(names.StoreMode, c.editable ? 1 : 0);
    EXPECT_EQ(names.edName->isEnabled(), c.editable);
    EXPECT_EQ(names.edName->Text(), QStringLiteral("Default Preset"));
    names.bnCancel->Click();
    EXPECT_FALSE(names.isVisible());
    EXPECT_TRUE(c.list->isVisible());  // Cancel leaves the list for another choice
    c.list->Close();
  }
}

TEST_F(PresetDialogsTest, SetNameText_showsTheNameWithoutTrailingBlanksAndBreaks) {
  struct Case {
    QString name;
    QString shown;
  };
  // The shown text is cut to 14 bytes at a character boundary, and then trailing blanks and breaks
  // go. Nine two-byte characters are 18 bytes, so seven fit; 12 letters plus a blank are 13 bytes,
  // and the two-byte character would reach 15.
  const Case cases[] = {{QStringLiteral("ABCD          "), QStringLiteral("ABCD")},
                        {QStringLiteral("ABCDEFGHIJKLMN"), QStringLiteral("ABCDEFGHIJKLMN")},
                        {QStringLiteral("AB\r \r"), QStringLiteral("AB")},
                        {QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("ABCDEFGHIJKLMN")},
                        {QString::fromUtf8("前场左声道主扬声器"), QString::fromUtf8("前场左声道主扬")},
                        // The cut comes before the trailing blanks go.
                        {QString::fromUtf8("ABCDEFGHIJKL 中"), QStringLiteral("ABCDEFGHIJKL")}};
  for (const Case& c : cases) {
    names.SetNameText(c.name);
    EXPECT_EQ(names.edName->Text(), c.shown);
  }
}

// With the host left offline, a store is recorded as index 2 with the name padded to 14 bytes. The
// same row changes in both lists: index 2 in the store list and index 3 in the recall list, which
// has F00 first.
TEST_F(PresetDialogsTest, StoreOffline_updatesBothListsThroughTheHost) {
  store.Show();
  store.vledPresetName->PickRow(3);
  names.edName->SetText(QStringLiteral("ABCD"));
  PressKey(Line(), Qt::Key_Return);
  ASSERT_EQ(host.stores.size(), 1U);
  EXPECT_EQ(host.stores[0], std::make_pair(2, kAbcd));
  EXPECT_EQ(store.Rows().Line(2), QStringLiteral("     U03=  ABCD          "));
  EXPECT_EQ(recall.Rows().Line(3), QStringLiteral("     U03=  ABCD          "));
  EXPECT_EQ(store.vledPresetName->Value(2), QStringLiteral("  ABCD          "));
  EXPECT_FALSE(names.isVisible());
  EXPECT_FALSE(store.isVisible());
}

// TypeInto enters the characters one at a time, so the box refuses the rest once 14 bytes are
// used. The host then gets the seven characters as exactly 14 bytes, with no padding.
TEST_F(PresetDialogsTest, StoreNameTyping_stopsAtTheFourteenBytesTheUnitKeeps) {
  store.Show();
  store.vledPresetName->PickRow(3);
  TypeInto(*edit(), QString::fromUtf8("前场左声道主扬声器"));
  EXPECT_EQ(edit()->Text(), QString::fromUtf8("前场左声道主扬")) << "9 characters, 18 bytes: 7 fit";
  PressKey(Line(), Qt::Key_Return);
  ASSERT_EQ(host.stores.size(), 1U);
  EXPECT_EQ(host.stores[0], std::make_pair(2, QByteArray::fromHex("c7b0b3a1d7f3c9f9b5c0d6f7d1ef")));
  EXPECT_EQ(store.Rows().NameText(2), QString::fromUtf8("前场左声道主扬"));
}

// With the host online, OK records a recall of index 30 instead of a store and closes the list;
// row 29 keeps its default name.
TEST_F(PresetDialogsTest, RecallOnline_recallsTheLineAsShown) {
  host.online = true;
  recall.SetPresetRow(30, QByteArrayLiteral("LAST\r\n        "));
  recall.Show();
  recall.vledPresetName->PickRow(31);
  EXPECT_EQ(names.edName->Text(), QStringLiteral("LAST"));
  names.btnOK->Click();
  EXPECT_EQ(host.recalls, std::vector<int>{30});
  EXPECT_TRUE(host.stores.empty());
  EXPECT_FALSE(recall.isVisible());
  EXPECT_EQ(recall.Rows().Line(29), QStringLiteral("     U29=  Default Preset"));
}

TEST_F(PresetDialogsTest, ListCancel_closesTheList) {
  store.Show();
  store.bnCancel->Click();
  EXPECT_FALSE(store.isVisible());
}

}  // namespace
