/*
 * Tests the language tables: the built-in English and Simplified Chinese pair, lookups by key,
 * loading fixture files with error reports, and loading a pair whose keys must agree. LookUpText
 * finds a whole line that matches the key, ignoring case, and returns the line after it. When
 * nothing matches, or the match is the last line, it returns FirstLine. Load returns an empty
 * optional and an error naming the file when the file is missing or damaged. LoadPair leaves both
 * targets untouched unless both files load with the same keys in the same order.
 */
#include <gtest/gtest.h>

#include "resources/LanguageTable.h"
#include "tests/support/FixturePath.h"

namespace {

// Builds a path under resources/fixtures with FixturePath.
QString Fixture(const char* name) { return QString::fromStdString(FixturePath(std::string("resources/fixtures/") + name)); }

class BuiltInTables : public ::testing::Test {
protected:
  void SetUp() override {
    QString error;
    // If the built-in pair cannot load, every test in the fixture stops here with the loader's
    // error.
    ASSERT_TRUE(LanguageTable::LoadBuiltIn(english, simplified, &error)) << error.toStdString();
  }
  LanguageTable english;
  LanguageTable simplified;
};

struct LookUpCase {
  const char* key;
  const char* english;
  const char* simplified;
};

TEST_F(BuiltInTables, LookUpText_findsFirstWholeLineMatchIgnoringCase) {
  // Keys match in any case. For SID_LANGUAGE the English table also gives the Chinese text.
  const LookUpCase cases[] = {
      {"SID_GAIN", "Gain", "增益"},
      {"sid_gain", "Gain", "增益"},
      {"Sid_Fir_Taps", "Taps", "阶数"},
      {"SID_FIR_NAME", "Name", "名称"},
      {"SID_LOCK_MODE", "Select Lock Mode!", "请选择锁定模式!"},
      {"SID_NUMBER", "Number :", "编号 :"},
      {"SID_EXIT", "Exit", "退出"},
      {"SID_INPUT_ID", " Input ID Number", " 输入ID编号"},
      {"SID_LANGUAGE", "语言", "语言"},
      {"SID_PARAM_KEY", "Frequency  ( ← / → )      Q(＋/－)     Gain (  ↑ / ↓  )",
       "频率  ( ← / → )      Q(＋/－)     增益 (  ↑ / ↓  )"},
      {"SID_INFO_ERROR_FIR_TAPS", "Run Out of FIR Resource!!", "FIR资源耗尽!!"},
      {"SID_INFO_ERROR_FIR_COEFF", "FIR Coefficient Error!!", "FIR参数错误!!"},
      {"SID_INFO_ERROR_TAP_OVER_2048", "Taps Over Maximum 2048!!", "TAPS超出最大值2048!!"},
      {"SID_INFO_ERROR_TAP_OVER_1024", "Taps Over Maximum 1024!!", "TAPS超出最大值1024!!"},
      {"SID_INFO_ERROR_UNIT", "Unit's Type Error !!", "机台型号不符 !!"},
      {"SID_PROCESS", "Process", "处理"},
      {"SID_INFO_FIR_DOWNLOAD", "Are you sure to Download FIR ?", "确定要下载FIR吗？"},
  };
  for (const LookUpCase& c : cases) {
    EXPECT_EQ(english.LookUpText(QString::fromUtf8(c.key)), QString::fromUtf8(c.english)) << c.key;
    EXPECT_EQ(simplified.LookUpText(QString::fromUtf8(c.key)), QString::fromUtf8(c.simplified)) << c.key;
  }
}

TEST_F(BuiltInTables, LookUpText_missingOrPartialKeyYieldsFirstLine) {
  // A trailing space, a prefix of a key, or an empty key is not a whole-line match, so each gives
  // FirstLine.
  for (const char* key : {"SID_NO_SUCH_KEY", "SID_GAIN ", "SID_GAI", ""}) {
    EXPECT_EQ(english.LookUpText(QString::fromLatin1(key)), QLatin1String(LanguageTable::FirstLine)) << key;
    EXPECT_EQ(simplified.LookUpText(QString::fromLatin1(key)), QLatin1String(LanguageTable::FirstLine)) << key;
  }
}

TEST_F(BuiltInTables, BothTables_holdTheSameKeysInTheSameOrder) {
  EXPECT_EQ(english.Keys(), simplified.Keys());
  EXPECT_EQ(english.Lines().first(), QLatin1String(LanguageTable::FirstLine));
  EXPECT_EQ(simplified.Lines().first(), QLatin1String(LanguageTable::FirstLine));
  // Every key must have non-blank text in the simplified table.
  for (const QString& key : english.Keys()) {
    EXPECT_FALSE(simplified.LookUpText(key).trimmed().isEmpty()) << key.toStdString();
  }
}

TEST(LanguageTable, Load_refusesMissingOrDamagedTableNamingFileAndLine) {
  const struct {
    const char* file;
    const char* errorPart;
  } cases[] = {
      {"does_not_exist.txt", "cannot be read"},
      {"no_title.txt", "does not begin with the line"},
      {"key_without_text.txt", "line 4: key SID_OPEN has no text line"},
      {"text_where_key_due.txt", "line 4: expected a key"},
      {"not_utf8.txt", "is not UTF-8 text"},
  };
  // Each damaged fixture must fail with an error holding both the expected phrase and the file's
  // name.
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(LanguageTable::Load(Fixture(c.file), &error).has_value()) << c.file;
    EXPECT_TRUE(error.contains(QLatin1String(c.errorPart))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.file))) << error.toStdString();
  }
}

TEST(LanguageTable, Load_readsCrLfLinesAndSkipsComments) {
  QString error;
  // CR LF endings must not stay on the lines. Comment lines are not keys, so only SID_FILE and
  // SID_OPEN are listed.
  const std::optional<LanguageTable> table = LanguageTable::Load(Fixture("simplified_crlf.txt"), &error);
  ASSERT_TRUE(table.has_value()) << error.toStdString();
  EXPECT_EQ(table->Keys(), QStringList({QStringLiteral("SID_FILE"), QStringLiteral("SID_OPEN")}));
  EXPECT_EQ(table->LookUpText(QStringLiteral("SID_OPEN")), QStringLiteral("打开"));
  // Contains finds keys in any case, but not texts.
  EXPECT_TRUE(table->Contains(QStringLiteral("sid_open")));
  EXPECT_FALSE(table->Contains(QStringLiteral("打开")));
}

TEST(LanguageTable, LookUpText_matchOnTheLastLineYieldsFirstLine) {
  // The text of SID_FILE reads like a key; looking that up matches the last
  // line, which has no line after it.
  QString error;
  const std::optional<LanguageTable> table = LanguageTable::Load(Fixture("key_text_at_end.txt"), &error);
  ASSERT_TRUE(table.has_value()) << error.toStdString();
  // Here SID_FILE's text is the line SID_OPEN, so looking up SID_FILE returns it. Contains does
  // not count that line as a key.
  EXPECT_EQ(table->LookUpText(QStringLiteral("SID_FILE")), QStringLiteral("SID_OPEN"));
  EXPECT_EQ(table->LookUpText(QStringLiteral("SID_OPEN")), QLatin1String(LanguageTable::FirstLine));
  EXPECT_FALSE(table->Contains(QStringLiteral("SID_OPEN")));
}

TEST(LanguageTable, LoadPair_refusesTablesWhoseKeysDifferAndKeepsTargetsUntouched) {
  LanguageTable english;
  LanguageTable simplified;
  QString error;
  // The reordered fixture fails at the first key that differs, and both targets stay empty.
  EXPECT_FALSE(LanguageTable::LoadPair(Fixture("english_small.txt"), Fixture("simplified_reordered.txt"), english,
                                       simplified, &error));
  EXPECT_TRUE(error.contains(QLatin1String("expected SID_FILE, found SID_OPEN"))) << error.toStdString();
  EXPECT_TRUE(english.Lines().isEmpty());
  EXPECT_TRUE(simplified.Lines().isEmpty());

  // With a matching pair the same targets are filled.
  EXPECT_TRUE(LanguageTable::LoadPair(Fixture("english_small.txt"), Fixture("simplified_crlf.txt"), english,
                                      simplified, &error));
  EXPECT_EQ(simplified.LookUpText(QStringLiteral("SID_FILE")), QStringLiteral("文件"));
}

}  // namespace
