/*
 * Checks TEdit through the QLineEdit it wraps, mainly its limit counted in code-page bytes. Each
 * case builds a fresh edit, sets MaxLength and MaxAnsiBytes to the same number, places the cursor
 * or selects all, and then enters text by typing, pasting, an input-method commit or SetText. The
 * text and cursor position that result are then compared. A character that does not fit whole is
 * dropped, never split.
 */
#include "platform/widgets/TEdit.h"

#include <gtest/gtest.h>

#include <functional>

#include <QLineEdit>

#include "tests/support/EditInput.h"

namespace {

TEST(TEdit, AlignmentAndReadOnlyReachTheLine) {
  TEdit edit;
  edit.SetText(QStringLiteral("7B7D01410000007D7B"));
  edit.SetAlignment(TAlignment::taCenter);
  edit.SetReadOnly(true);
  auto* line = edit.findChild<QLineEdit*>();
  EXPECT_TRUE(line->isReadOnly());
  EXPECT_TRUE(line->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(edit.Alignment(), TAlignment::taCenter);
}

// The cursor counts characters, not bytes: the Chinese characters take two bytes each, so four
// fill 8. After "ABCDEFG" (7 bytes) 左 would need two and is refused, while H fills the eighth.
// Main plus 左声 makes 4 + 4 = 8 with the cursor at 6. SetMaxAnsiBytes(7) cuts 左声道主 to three
// characters (6 bytes).
TEST(TEdit, MaxAnsiBytesTakesOnlyTheWholeCharactersThatFitTheCodePageBytes) {
  using Enter = std::function<void(TEdit&)>;
  const struct {
    const char* what;
    int maxBytes;
    QString before;
    int cursor;  // -1: the whole text selected
    Enter enter;
    QString after;
    int cursorAfter;
  } cases[] = {
      {"ASCII to the limit, the next refused", 8, QString(), 0,
       [](TEdit& edit) { TypeInto(edit, QStringLiteral("ABCDEFGHI")); }, QStringLiteral("ABCDEFGH"), 8},
      {"ASCII in a 14-byte box", 14, QString(), 0,
       [](TEdit& edit) { TypeInto(edit, QStringLiteral("Default Preset1")); }, QStringLiteral("Default Preset"),
       14},
      {"Chinese to the limit, the fifth refused", 8, QString(), 0,
       [](TEdit& edit) { TypeInto(edit, QString::fromUtf8("左声道主扬")); }, QString::fromUtf8("左声道主"), 4},
      {"a double-byte character refused at the last byte, a single-byte one taken", 8, QStringLiteral("ABCDEFG"), 7,
       [](TEdit& edit) { TypeInto(edit, QString::fromUtf8("左H")); }, QStringLiteral("ABCDEFGH"), 8},
      {"characters outside the code page count as their '?'", 8, QString(), 0,
       [](TEdit& edit) { TypeInto(edit, QString::fromUtf8("กกกกกกกกก")); },
       QString::fromUtf8("กกกกกกกก"), 8},
      {"a long mixed paste over the whole text", 8, QStringLiteral("Input1"), -1,
       [](TEdit& edit) { PasteInto(edit, QString::fromUtf8("Main左声道主扬声器")); },
       QString::fromUtf8("Main左声"), 6},
      {"a paste in the middle keeps what follows", 8, QStringLiteral("ABCD"), 2,
       [](TEdit& edit) { PasteInto(edit, QString::fromUtf8("左声道主")); }, QString::fromUtf8("AB左声CD"), 4},
      {"an input method's commit", 8, QString(), 0,
       [](TEdit& edit) { CommitInto(edit, QString::fromUtf8("左声道主扬声器")); }, QString::fromUtf8("左声道主"),
       4},
      {"a commit that would straddle the limit", 8, QStringLiteral("ABCDEF"), 6,
       [](TEdit& edit) { CommitInto(edit, QString::fromUtf8("G左")); }, QStringLiteral("ABCDEFG"), 7},
      {"written text", 8, QString(), 0,
       [](TEdit& edit) { edit.SetText(QString::fromUtf8("左声道主扬声器")); }, QString::fromUtf8("左声道主"),
       4},
      {"a shorter limit", 8, QString::fromUtf8("左声道主"), 4,
       [](TEdit& edit) { edit.SetMaxAnsiBytes(7); }, QString::fromUtf8("左声道"), 3},
  };
  for (const auto& c : cases) {
    TEdit edit;
    edit.SetMaxLength(c.maxBytes);
    edit.SetMaxAnsiBytes(c.maxBytes);
    edit.SetText(c.before);
    QLineEdit& line = LineOf(edit);
    // A cursor of -1 selects all, so what is entered replaces the text.
    if (c.cursor < 0) {
      line.selectAll();
    } else {
      line.setCursorPosition(c.cursor);
    }
    c.enter(edit);
    EXPECT_EQ(edit.Text(), c.after) << c.what;
    EXPECT_EQ(line.cursorPosition(), c.cursorAfter) << c.what;
  }
}

// Case and filter apply before the count: "aq中bc" gives A (1 byte), no q, 中 (2 bytes), B (1 byte),
// and c would pass 4. With the byte limit at 0, MaxLength 4 still counts characters, so D fits as
// the fourth.
TEST(TEdit, MaxAnsiBytesKeepsTheCaseAndFilterRules) {
  TEdit edit;
  edit.SetMaxLength(4);
  edit.SetMaxAnsiBytes(4);
  edit.SetCharCase(TEditCharCase::ecUpperCase);
  edit.SetCharFilter([](QChar c) { return c != QLatin1Char('Q'); });
  TypeInto(edit, QString::fromUtf8("aq中bc"));
  EXPECT_EQ(edit.Text(), QString::fromUtf8("A中B"));
  PasteInto(edit, QStringLiteral("q"));
  EXPECT_EQ(edit.Text(), QString::fromUtf8("A中B")) << "a refused character still keeps the whole paste out";
  edit.SetMaxAnsiBytes(0);
  TypeInto(edit, QStringLiteral("d"));
  EXPECT_EQ(edit.Text(), QString::fromUtf8("A中BD")) << "no byte limit: only the four characters count";
}

}  // namespace
