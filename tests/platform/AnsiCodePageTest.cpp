/*
 * Checks conversions between QString text and the narrow multibyte code page. Plain ASCII passes
 * through unchanged, Chinese text becomes two bytes per character, and any character the code page
 * lacks becomes a single '?'. Fixed-width fields keep only the whole characters that fit their
 * byte width and pad the rest with zero bytes. Reading stops at the first zero byte.
 */
#include <gtest/gtest.h>

#include "platform/text/AnsiCodePage.h"

namespace {

TEST(AnsiCodePage, asciiRoundTripsByteForByte) {
  QByteArray all;
  // Starts at 1, not 0, because a zero byte ends the text when bytes are read back.
  for (int c = 1; c < 0x80; ++c) {
    all.append(static_cast<char>(c));
  }
  EXPECT_EQ(WideToAnsi(QString::fromLatin1(all)), all);
  EXPECT_EQ(AnsiToWide(all), QString::fromLatin1(all));
}

TEST(AnsiCodePage, chineseTextIsGbk) {
  const QString text = QString::fromUtf8("输入A");
  const QByteArray gbk = WideToAnsi(text);
  EXPECT_EQ(gbk, QByteArray("\xCA\xE4\xC8\xEB" "A"));
  EXPECT_EQ(AnsiToWide(gbk), text);
}

TEST(AnsiCodePage, characterOutsideGbkBecomesQuestionMark) {
  EXPECT_EQ(WideToAnsi(QString::fromUtf8("a\u0E01b")), QByteArray("a?b"));
  // A character beyond the Basic Multilingual Plane is two UTF-16 units, yet it yields a single
  // '?'.
  EXPECT_EQ(WideToAnsi(QString::fromUcs4(U"x\U0001F600", 2)), QByteArray("x?"));
}

TEST(AnsiCodePage, holdsTellsWhetherEveryCharacterHasABytePattern) {
  EXPECT_TRUE(CodePageHolds(QString::fromUtf8("AB?输入")));
  EXPECT_TRUE(CodePageHolds(QString()));
  EXPECT_FALSE(CodePageHolds(QString::fromUtf8("aก")));
  EXPECT_FALSE(CodePageHolds(QString::fromUcs4(U"😀", 1)));
  EXPECT_FALSE(CodePageHolds(QString(QChar(0xD83D)))) << "a lone surrogate";
}

TEST(AnsiCodePage, fieldNeverSplitsADoubleByteCharacter) {
  // Width 6: "Out" takes 3 bytes and the first Chinese character 2 more, making 5. The second
  // would need 7, so it is dropped and one zero byte pads the field.
  const QByteArray field = WideToAnsiField(QString::fromUtf8("Out输入"), 6);
  EXPECT_EQ(field, QByteArray("Out\xCA\xE4\0", 6));
  EXPECT_EQ(WideToAnsiField(QStringLiteral("Out1File9"), 8), QByteArray("Out1File"));
  EXPECT_EQ(WideToAnsiField(QStringLiteral("InA"), 8), QByteArray("InA\0\0\0\0\0", 8));
}

// For "A左声道主" in 8: A takes 1 byte and three double-byte characters bring it to 7. The fourth
// would make 9, so it is cut whole.
TEST(AnsiCodePage, fitKeepsTheWholeCharactersThatFitTheWidth) {
  const struct {
    QString text;
    int width;
    QString kept;
  } cases[] = {
      {QStringLiteral("Out1File9"), 8, QStringLiteral("Out1File")},
      {QString::fromUtf8("左声道主扬声器"), 8, QString::fromUtf8("左声道主")},
      {QString::fromUtf8("A左声道主"), 8, QString::fromUtf8("A左声道")},
      {QString::fromUtf8("A左"), 2, QStringLiteral("A")},
      {QString::fromUcs4(U"ab😀c", 4), 3, QString::fromUcs4(U"ab😀", 3)},
      {QString::fromUtf8("aกbc"), 3, QString::fromUtf8("aกb")},
      {QStringLiteral("abc"), 0, QString()},
      {QString(), 8, QString()},
  };
  for (const auto& [text, width, kept] : cases) {
    EXPECT_EQ(FitAnsiWidth(text, width), kept) << text.toStdString() << " in " << width;
  }
}

TEST(AnsiCodePage, fieldReadStopsAtZeroAndMarksBrokenBytes) {
  EXPECT_EQ(AnsiToWide(QByteArrayView("InA\0File", 8)), QStringLiteral("InA"));
  // A lead byte with no trail byte after it reads as '?', and so does a byte that starts no
  // character.
  EXPECT_EQ(AnsiToWide(QByteArrayView("A\xCA", 2)), QStringLiteral("A?"));
  EXPECT_EQ(AnsiToWide(QByteArrayView("\xFF" "B", 2)), QStringLiteral("?B"));
}

}  // namespace
