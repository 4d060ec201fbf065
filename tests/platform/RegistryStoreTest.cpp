/*
 * Checks a file-backed store of registry-style keys and typed values, with one text file per root
 * under the XDG configuration folders. The fixture redirects those folders to temporary
 * directories. Tests write through one store object and read through a fresh one opened on the
 * same root, so every accepted change must already be in the file. They also cover read-only
 * roots, the handling of malformed lines, sharing a file between two stores, and rollback when
 * saving fails.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/files/RegistryStore.h"
#include "tests/support/FileSizeLimit.h"

namespace {
// Points the user's and the system's configuration folders at temporary ones.
class RegistryStoreTest : public testing::Test {
protected:
  // Saves both variables for TearDown, then points the user folder at m_home and puts m_system
  // first among the system folders. The expected machine path shows that the first listed system
  // folder is the one used.
  void SetUp() override {
    m_oldHome = qgetenv("XDG_CONFIG_HOME");
    m_oldDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_DIRS", (m_system.path() + QStringLiteral(":/nonexistent")).toUtf8());
  }
  void TearDown() override {
    qputenv("XDG_CONFIG_HOME", m_oldHome);
    qputenv("XDG_CONFIG_DIRS", m_oldDirs);
  }
  static QByteArray Contents(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void Put(const QString& fileName, const QByteArray& text) {
    // section(..., 0, -2) drops the last path component, so the parent folders exist before the
    // file is opened.
    QDir().mkpath(fileName.section(QLatin1Char('/'), 0, -2));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QTemporaryDir m_home;
  QTemporaryDir m_system;
  QByteArray m_oldHome;
  QByteArray m_oldDirs;
};

TEST_F(RegistryStoreTest, eachRootHasItsFileAndTheLocalMachineOneIsTheSystemsAndReadOnly) {
  struct Case {
    RegistryRoot root;
    QString expected;
  };
  const Case cases[] = {
      {RegistryRoot::CurrentUser, m_home.path() + QStringLiteral("/krv71-editor/registry/HKEY_CURRENT_USER.reg")},
      {RegistryRoot::ClassesRoot, m_home.path() + QStringLiteral("/krv71-editor/registry/HKEY_CLASSES_ROOT.reg")},
      {RegistryRoot::LocalMachine,
       m_system.path() + QStringLiteral("/krv71-editor/registry/HKEY_LOCAL_MACHINE.reg")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegistryStore::FileNameOf(c.root), c.expected);
  }

  const QString machineFile = RegistryStore::FileNameOf(RegistryRoot::LocalMachine);
  // A key path sits in brackets, and each value is a quoted name, an equals sign and a quoted
  // string.
  const QByteArray machineText = "[SOFTWARE\\Vivove\\Themes]\n\"User Defined Theme Path\"=\"/usr/share/themes\"\n";
  Put(machineFile, machineText);
  RegistryStore machine(RegistryRoot::LocalMachine);
  EXPECT_TRUE(machine.ReadOnly());
  // Looked up in lower case, so key and value names match regardless of case.
  EXPECT_EQ(machine.ReadValue(QStringLiteral("software\\vivove\\themes"), QStringLiteral("user defined theme path")),
            RegistryValue::String(QStringLiteral("/usr/share/themes")));
  EXPECT_FALSE(machine.WriteValue(QStringLiteral("Software"), QStringLiteral("A"), RegistryValue::Integer(1)));
  EXPECT_FALSE(machine.CreateKey(QStringLiteral("Software\\New")));
  EXPECT_FALSE(machine.DeleteKey(QStringLiteral("Software")));
  // Each of the three refused changes leaves an error that begins with the file's path, and the
  // file keeps its exact bytes.
  EXPECT_TRUE(machine.LastError().startsWith(machineFile)) << machine.LastError().toStdString();
  EXPECT_TRUE(machine.KeyExists(QStringLiteral("Software")));
  EXPECT_EQ(Contents(machineFile), machineText);

  // With the user variable unset, the path falls back to .config in the home folder; TearDown puts
  // the variable back.
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryStore::FileNameOf(RegistryRoot::CurrentUser),
            QDir::homePath() + QStringLiteral("/.config/krv71-editor/registry/HKEY_CURRENT_USER.reg"));
}

TEST_F(RegistryStoreTest, everyKindOfValueSurvivesReopening) {
  // Written with a leading and a trailing backslash but read back through a path without them and
  // in other case, so both differences are ignored when matching.
  const QString key = QStringLiteral("\\Software\\Temp\\KRV-71\\");
  const QByteArray binary("\x00\xff\x10", 3);
  RegistryValue unknown = RegistryValue::Binary("AB");
  // An arbitrary type number set by hand must come back with its bytes unchanged.
  unknown.type = 7;
  const std::pair<QString, RegistryValue> values[] = {
      {QStringLiteral("Caption"), RegistryValue::String(QStringLiteral("扬声器 \"A\\B\"\r\nnext line "))},
      {QString(), RegistryValue::String(QStringLiteral("default"))},
      {QStringLiteral("Color"), RegistryValue::Integer(-16777211)},
      {QStringLiteral("Max"), RegistryValue::Integer(2147483647)},
      {QStringLiteral("Data"), RegistryValue::Binary(binary)},
      {QStringLiteral("Empty"), RegistryValue::Binary({})},
      {QStringLiteral("Odd"), unknown},
      {QStringLiteral("a=b;[c]"), RegistryValue::String(QString())},
  };
  {
    RegistryStore store(RegistryRoot::CurrentUser);
    for (const auto& [name, value] : values) {
      ASSERT_TRUE(store.WriteValue(key, name, value)) << store.LastError().toStdString();
    }
  }
  const RegistryStore reopened(RegistryRoot::CurrentUser);
  QStringList names;
  for (const auto& [name, value] : values) {
    EXPECT_EQ(reopened.ReadValue(QStringLiteral("software\\TEMP\\krv-71"), name.toUpper()), value)
        << name.toStdString();
    names.append(name);
  }
  // Names come back in the order they were written and with their original case, including the
  // empty name of the unnamed value.
  EXPECT_EQ(reopened.ValueNames(key), names);
  EXPECT_EQ(reopened.SubKeyNames(QStringLiteral("Software")), QStringList{QStringLiteral("Temp")});
  // A doubled backslash finds the same key, so empty path segments are skipped.
  EXPECT_TRUE(reopened.KeyExists(QStringLiteral("Software\\\\Temp")));
  EXPECT_FALSE(reopened.ReadValue(key, QStringLiteral("Missing")).has_value());
}

TEST_F(RegistryStoreTest, keysAreCreatedWithTheirParentsAndDeletedWithTheirChildren) {
  RegistryStore store(RegistryRoot::CurrentUser);
  ASSERT_TRUE(store.CreateKey(QStringLiteral("A\\B\\C")));
  ASSERT_TRUE(store.WriteValue(QStringLiteral("A\\B2"), QStringLiteral("v"), RegistryValue::Integer(3)));
  ASSERT_TRUE(store.WriteValue(QStringLiteral("AB"), QStringLiteral("v"), RegistryValue::Integer(4)));
  // Writing to A\B2 reuses the existing A, and AB stays a separate key even though A is its
  // prefix.
  EXPECT_EQ(store.SubKeyNames(QString()), (QStringList{QStringLiteral("A"), QStringLiteral("AB")}));
  EXPECT_EQ(store.SubKeyNames(QStringLiteral("a")), (QStringList{QStringLiteral("B"), QStringLiteral("B2")}));

  // Deleting B removes its child C with it but leaves the sibling B2.
  ASSERT_TRUE(store.DeleteKey(QStringLiteral("a\\b")));
  EXPECT_FALSE(store.KeyExists(QStringLiteral("A\\B\\C")));
  EXPECT_FALSE(store.KeyExists(QStringLiteral("A\\B")));
  EXPECT_TRUE(store.KeyExists(QStringLiteral("A\\B2")));
  ASSERT_TRUE(store.DeleteValue(QStringLiteral("A\\B2"), QStringLiteral("V")));
  EXPECT_TRUE(store.ValueNames(QStringLiteral("A\\B2")).isEmpty());
  // Deleting a missing key counts as success. Deleting the root itself fails, and so does creating
  // a key whose name holds a newline.
  EXPECT_TRUE(store.DeleteKey(QStringLiteral("Missing")));
  EXPECT_FALSE(store.DeleteKey(QStringLiteral("\\")));
  EXPECT_FALSE(store.CreateKey(QStringLiteral("Bad\nName")));
  EXPECT_FALSE(store.KeyExists(QStringLiteral("Bad\nName")));

  const RegistryStore reopened(RegistryRoot::CurrentUser);
  // Equal text after reopening shows that each change was saved to the file as it was made.
  EXPECT_EQ(reopened.Text(), store.Text());
  EXPECT_TRUE(reopened.KeyExists(QStringLiteral("AB")));
}

TEST_F(RegistryStoreTest, twoStoresOfOneRootKeepEachOthersChanges) {
  RegistryStore first(RegistryRoot::CurrentUser);
  RegistryStore second(RegistryRoot::CurrentUser);
  // Each store writes after the other has already changed the file. The reopened file still holds
  // both values and the key T, so neither store's save drops the other's changes.
  ASSERT_TRUE(first.WriteValue(QStringLiteral("S"), QStringLiteral("A"), RegistryValue::Integer(1)));
  ASSERT_TRUE(second.WriteValue(QStringLiteral("S"), QStringLiteral("B"), RegistryValue::Integer(2)));
  ASSERT_TRUE(first.DeleteKey(QStringLiteral("Missing")));
  ASSERT_TRUE(first.CreateKey(QStringLiteral("T")));

  const RegistryStore reopened(RegistryRoot::CurrentUser);
  EXPECT_EQ(reopened.ValueNames(QStringLiteral("S")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(reopened.SubKeyNames(QString()), (QStringList{QStringLiteral("S"), QStringLiteral("T")}));
}

TEST_F(RegistryStoreTest, unreadableLinesAreSkippedAndTheRestIsKept) {
  const QString fileName = RegistryStore::FileNameOf(RegistryRoot::CurrentUser);
  // Only the Deep\Path key and the first Good line (value 10) survive. The value before any key,
  // each malformed value line, the later duplicate Good, the key holding a control character and
  // the value under it are all left out.
  Put(fileName,
      "\"BeforeAnyKey\"=dword:00000001\n"
      "[Deep\\\\Path\\]\n"
      "\"Good\"=dword:0000000a\n"
      "\"Short\"=dword:a\n"
      "\"BadHex\"=hex:0g,10\n"
      "\"OneDigit\"=hex:1\n"
      "\"Open\"=\"no end\n"
      "\"Trailing\"=\"x\" junk\n"
      "\"Escaped at end\"=\"x\\\n"
      "\"TypeAsText\"=hex(1):41\n"
      "\"NoType\"=hex(:41\n"
      "NoQuotes=1\n"
      "\"Good\"=dword:0000000b\n"
      "[Bad\x01Key]\n"
      "\"Lost\"=dword:00000001\n");
  const RegistryStore store(RegistryRoot::CurrentUser);
  EXPECT_EQ(store.ValueNames(QStringLiteral("Deep\\Path")), QStringList{QStringLiteral("Good")});
  EXPECT_EQ(store.ReadValue(QStringLiteral("Deep\\Path"), QStringLiteral("Good")), RegistryValue::Integer(10));
  EXPECT_TRUE(store.KeyExists(QStringLiteral("Deep")));
  EXPECT_TRUE(store.ValueNames(QString()).isEmpty());
  EXPECT_EQ(store.SubKeyNames(QString()), QStringList{QStringLiteral("Deep")});
}

TEST_F(RegistryStoreTest, aChangeThatCannotBeWrittenLeavesFileAndStoreAsTheyWere) {
  RegistryStore store(RegistryRoot::CurrentUser);
  ASSERT_TRUE(store.WriteValue(QStringLiteral("Software"), QStringLiteral("Kept"), RegistryValue::Integer(1)));
  const QByteArray before = Contents(store.FileName());

  bool written = true;
  bool created = true;
  {
    // The limit sits only a little above the current file size, so neither the 4096-character
    // value nor the long key name can be saved.
    const FileSizeLimit limit(before.size() + 16);
    ASSERT_TRUE(limit.Active());
    written = store.WriteValue(QStringLiteral("Software"), QStringLiteral("Big"),
                               RegistryValue::String(QString(4096, QLatin1Char('x'))));
    created = store.CreateKey(QStringLiteral("Software\\A long name that does not fit either"));
  }

  EXPECT_FALSE(written);
  EXPECT_FALSE(created);
  // The error has the form: file path, colon, space, then a non-empty reason.
  EXPECT_TRUE(store.LastError().startsWith(store.FileName() + QStringLiteral(": "))) << store.LastError().toStdString();
  EXPECT_GT(store.LastError().size(), store.FileName().size() + 2);
  EXPECT_EQ(Contents(store.FileName()), before);
  // Neither failed change remains in memory.
  EXPECT_FALSE(store.ReadValue(QStringLiteral("Software"), QStringLiteral("Big")).has_value());
  EXPECT_EQ(store.SubKeyNames(QStringLiteral("Software")), QStringList());
  // No temporary or backup file is left beside the store file.
  EXPECT_EQ(QDir(m_home.path() + QStringLiteral("/krv71-editor/registry")).entryList(QDir::Files),
            QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")});
}

}  // namespace
