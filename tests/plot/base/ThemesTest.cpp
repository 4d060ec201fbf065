/*
 * Checks how a plot finds, merges, applies and refuses theme schemes read from a library file and
 * a user file. The fixture points the per-user and system configuration locations at temporary
 * folders, and SetDirectories writes the theme folders into settings there, so a test writes
 * settings and scheme files before calling LoadThemes. File, Category and Scheme nest the XML
 * elements of a scheme file, each line ended with CRLF, and ApplyScheme and the accessors address
 * what LoadThemes read by category and scheme index.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/files/RegistryStore.h"
#include "plot/core/TiPlot.h"
#include "plot/core/TiXYPlot.h"
#include "tests/plot/ErrorOf.h"

namespace {

// The exact text ErrorOf must return when a scheme file cannot be parsed.
const QString kMalformed = QStringLiteral("Error Loading Scheme. XML File Malformed");

/// Temporary configuration folders (user and system) and theme folders
/// for the library's and the user's scheme files.
class ThemesTest : public testing::Test {
protected:
  void SetUp() override {
    // Kept so that TearDown puts back the values the process had before the test.
    m_oldHome = qgetenv("XDG_CONFIG_HOME");
    m_oldDirs = qgetenv("XDG_CONFIG_DIRS");
    // Set before SetDirectories writes any settings.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", m_system.path().toUtf8());
    m_plot.SetBounds(0, 0, 300, 200);
  }
  void TearDown() override {
    qputenv("XDG_CONFIG_HOME", m_oldHome);
    qputenv("XDG_CONFIG_DIRS", m_oldDirs);
  }
  static void Put(const QString& fileName, const QByteArray& text) {
    // Creates the parent folder first: section with 0 and -2 drops the last path element, so
    // "…/library/TiPlot.xml" gives "…/library". A failed open is recorded as a failure but returns
    // only from this helper.
    QDir().mkpath(fileName.section(QLatin1Char('/'), 0, -2));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  /// The theme directories in the settings: machine-wide, and per user.
  void SetDirectories(const QString& library, const QString& user, const QString& userOverride = QString()) {
    // The machine-wide settings are written as text, one quoted value per path, and an empty user
    // path still writes an empty value. A non-empty userOverride goes through RegistryStore under
    // the current user; the first test reaches its user schemes only that way, since its
    // machine-wide user path is empty.
    QByteArray machine = "[SOFTWARE\\Vivove\\Themes]\n";
    machine += "\"Vivove Defined Theme Path\"=\"" + library.toUtf8() + "\"\n";
    machine += "\"User Defined Theme Path\"=\"" + user.toUtf8() + "\"\n";
    Put(RegistryStore::FileNameOf(RegistryRoot::LocalMachine), machine);
    if (!userOverride.isEmpty()) {
      RegistryStore(RegistryRoot::CurrentUser)
          .WriteValue(QStringLiteral("Software\\Vivove\\Themes"), QStringLiteral("User Defined Theme Path"),
                      RegistryValue::String(userOverride));
    }
  }
  QString Dir(const char* name) const { return m_home.filePath(QLatin1String(name)); }
  static QByteArray File(const QByteArray& categories) {
    return "<SchemeTypes>\r\n" + categories + "</SchemeTypes>\r\n";
  }
  static QByteArray Category(const QByteArray& name, const QByteArray& schemes) {
    return "<SchemeType>\r\n<Name>" + name + "</Name>\r\n" + schemes + "</SchemeType>\r\n";
  }
  static QByteArray Scheme(const QByteArray& name, const QByteArray& properties) {
    return "<Scheme>\r\n<Name>" + name + "</Name>\r\n<Properties>\r\n" + properties + "</Properties>\r\n</Scheme>\r\n";
  }

  QTemporaryDir m_home;
  QTemporaryDir m_system;
  QByteArray m_oldHome;
  QByteArray m_oldDirs;
  TiPlot m_plot;
};

// Library categories come first in file order, and the user's "dark" joins "Dark", keeping the
// library's spelling; its schemes follow the library's, and a repeated name ("Night") stays a
// separate entry flagged as the user's. A category only the user has ("Own") is appended. Loading
// twice checks that a reload replaces the list rather than adding to it.
TEST_F(ThemesTest, UserSchemesJoinCategoriesOfTheSameName_andLoadingTwiceKeepsOneCopy) {
  SetDirectories(Dir("library"), QString(), Dir("user"));
  Put(Dir("library") + "/TiPlot.xml",
      File(Category("Dark", Scheme("Night", "<OuterMarginLeft>9</OuterMarginLeft>\r\n")) +
           Category("Light", Scheme("Day", ""))));
  Put(Dir("user") + "/TiPlotUser.xml",
      File(Category("dark", Scheme("Mine", "") + Scheme("Night", "")) + Category("Own", Scheme("Only", ""))));
  Put(Dir("library") + "/TiXYPlot.xml", File(Category("XY", "")));

  for (int load = 0; load < 2; ++load) {
    m_plot.LoadThemes();
    ASSERT_EQ(m_plot.GetThemeCategoryCount(), 3);
    EXPECT_EQ(m_plot.GetThemeCategoryName(0), QStringLiteral("Dark"));
    EXPECT_EQ(m_plot.GetThemeCategoryName(1), QStringLiteral("Light"));
    EXPECT_EQ(m_plot.GetThemeCategoryName(2), QStringLiteral("Own"));
    ASSERT_EQ(m_plot.GetThemeCategorySchemeCount(0), 3);
    EXPECT_EQ(m_plot.GetThemeCategorySchemeName(0, 0), QStringLiteral("Night"));
    EXPECT_EQ(m_plot.GetThemeCategorySchemeName(0, 1), QStringLiteral("Mine"));
    EXPECT_EQ(m_plot.GetThemeCategorySchemeName(0, 2), QStringLiteral("Night"));
    EXPECT_FALSE(m_plot.GetThemeCategorySchemeIsUser(0, 0));
    EXPECT_TRUE(m_plot.GetThemeCategorySchemeIsUser(0, 1));
    EXPECT_TRUE(m_plot.GetThemeCategorySchemeIsUser(0, 2));
    EXPECT_FALSE(m_plot.GetThemeCategorySchemeIsUser(1, 0));
  }
  // Indexes past the end raise an error naming the bad index, whether it is a category's or a
  // scheme's.
  EXPECT_EQ(ErrorOf([&] { m_plot.GetThemeCategoryName(3); }), QStringLiteral("List index out of bounds (3)"));
  EXPECT_EQ(ErrorOf([&] { m_plot.GetThemeCategorySchemeName(1, 1); }), QStringLiteral("List index out of bounds (1)"));

  // A TiXYPlot reads TiXYPlot.xml, so it sees only "XY", not TiPlot's categories.
  TiXYPlot xy;
  xy.LoadThemes();
  ASSERT_EQ(xy.GetThemeCategoryCount(), 1);
  EXPECT_EQ(xy.GetThemeCategoryName(0), QStringLiteral("XY"));
}

// The first scheme sets a nested property through a dotted name, clears the title with an empty
// element, reads "False" as a boolean and 0.5 as a number, and passes over "Unknown.Name" without
// raising, since this call is not wrapped in ErrorOf.
TEST_F(ThemesTest, ApplyScheme_setsDottedNamesEmptyStringsAndStopsAtABadValue) {
  SetDirectories(Dir("library"), QString());
  Put(Dir("library") + "/TiPlot.xml",
      File(Category("Looks", Scheme("Big", "<TitleFont.Size>12</TitleFont.Size>\r\n<TitleText></TitleText>\r\n"
                                           "<HintsShow>False</HintsShow>\r\n<PrintMarginLeft>0.5</PrintMarginLeft>\r\n"
                                           "<Unknown.Name>7</Unknown.Name>\r\n") +
                                 Scheme("Bad", "<OuterMarginLeft>12</OuterMarginLeft>\r\n"
                                               "<OuterMarginTop>wide</OuterMarginTop>\r\n"
                                               "<OuterMarginRight>13</OuterMarginRight>\r\n"))));
  m_plot.SetTitleText(QStringLiteral("Levels"));
  m_plot.LoadThemes();
  m_plot.ApplyScheme(0, 0);
  EXPECT_EQ(m_plot.TitleFont().Size(), 12);
  EXPECT_EQ(m_plot.TitleText(), QString());
  EXPECT_FALSE(m_plot.HintsShow());
  EXPECT_EQ(m_plot.StoredSettings().PrintMarginLeft, 0.5);

  // The second scheme applies properties in file order until "wide" fails: the left margin before
  // it is set, the top stays at 5 and the right one after it is never reached.
  EXPECT_FALSE(ErrorOf([&] { m_plot.ApplyScheme(0, 1); }).isEmpty());
  EXPECT_EQ(m_plot.OuterMarginLeft(), 12);
  EXPECT_EQ(m_plot.OuterMarginTop(), 5);
  EXPECT_EQ(m_plot.OuterMarginRight(), 5);
}

// Each case replaces the user file and reloads the same plot. The count shows what survives: the
// library's "Kept" plus any category read before the parse failed ("Half", "Bad"), while a file
// failing before any category leaves only "Kept". The 10 MB value loads with no error.
TEST_F(ThemesTest, HostileFiles_areRefusedKeepingWhatWasRead) {
  SetDirectories(Dir("library"), Dir("user"));
  struct Case {
    const char* name;
    QByteArray user;
    int categories;
    QString error;
  };
  const QByteArray good = File(Category("Kept", Scheme("One", "")));
  const Case cases[] = {
      {"cut short", "<SchemeTypes>\r\n<SchemeType>\r\n<Name>Half</Name>\r\n<Scheme>\r\n<Name>S</Name>", 2, kMalformed},
      {"wrong closing tag", File(Category("Bad", "</Scheme>\r\n")), 2, kMalformed},
      {"text between tags", File("junk\r\n"), 1, kMalformed},
      {"no root", "plain text", 1, kMalformed},
      {"10 MB value",
       File(Category("Large", Scheme("L", "<TitleText>" + QByteArray(10 << 20, 'x') + "</TitleText>\r\n"))), 2,
       QString()},
      {"10 MB of tags", QByteArray(10 << 20, '<'), 1, kMalformed},
  };
  Put(Dir("library") + "/TiPlot.xml", good);
  for (const Case& c : cases) {
    Put(Dir("user") + "/TiPlotUser.xml", c.user);
    EXPECT_EQ(ErrorOf([&] { m_plot.LoadThemes(); }), c.error) << c.name;
    EXPECT_EQ(m_plot.GetThemeCategoryCount(), c.categories) << c.name;
    EXPECT_EQ(m_plot.GetThemeCategoryName(0), QStringLiteral("Kept")) << c.name;
  }
}

// With no theme folders in settings, scheme files in the working directory are not read; a missing
// library folder and a blank user path read nothing either.
TEST_F(ThemesTest, WithoutDirectories_noFileIsRead) {
  const QString current = QDir::currentPath();
  QTemporaryDir work;
  ASSERT_TRUE(QDir::setCurrent(work.path()));
  Put(work.filePath(QStringLiteral("TiPlot.xml")), File(Category("Stray", "")));
  Put(work.filePath(QStringLiteral("TiPlotUser.xml")), File(Category("Stray", "")));
  m_plot.LoadThemes();
  EXPECT_EQ(m_plot.GetThemeCategoryCount(), 0);
  SetDirectories(Dir("missing"), QStringLiteral("   "));
  m_plot.LoadThemes();
  EXPECT_EQ(m_plot.GetThemeCategoryCount(), 0);
  QDir::setCurrent(current);
}

}  // namespace
