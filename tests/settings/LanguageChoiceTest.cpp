#include "LanguageChoice.h"
#include "IniFile.h"
#include "IniStore.h"
#include "TempDir.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Program = QStringLiteral("/opt/tessaly/bin/tessaly");

class LanguageChoiceTest : public testing::Test {
protected:
  QString store() const { return dir.file(QStringLiteral("Orvanti/Locales.json")); }
  LanguageChoice choice(const QString& program = Program) const { return {store(), program}; }
  QJsonObject entries() const {
    return QJsonDocument::fromJson(dir.read(QStringLiteral("Orvanti/Locales.json"))).object();
  }

  TempDir dir;
};

TEST_F(LanguageChoiceTest, OnlyJpnAndEnuOfThisProgramCount) {
  const struct {
    const char* name;
    QByteArray stored; // nothing written when empty
    std::optional<int> read;
  } rows[] = {
      {"no store", "", std::nullopt},
      {"Japanese", R"({"/opt/tessaly/bin/tessaly": "JPN"})", 0},
      {"English", R"({"/opt/tessaly/bin/tessaly": "ENU"})", 1},
      {"another program's entry", R"({"/usr/bin/tessaly": "ENU"})", std::nullopt},
      {"other data", R"({"/opt/tessaly/bin/tessaly": "enu"})", std::nullopt},
      {"not a string", R"({"/opt/tessaly/bin/tessaly": 1})", std::nullopt},
      {"not JSON", "ENU", std::nullopt},
  };
  for (const auto& row : rows) {
    QFile::remove(store());
    if (!row.stored.isEmpty())
      dir.write(QStringLiteral("Orvanti/Locales.json"), row.stored);
    EXPECT_EQ(choice().read(), row.read) << row.name;
  }
}

TEST_F(LanguageChoiceTest, WritesKeepOtherProgramsAndRemoveOnlyTheirOwnEntry) {
  ASSERT_TRUE(choice(QStringLiteral("/usr/bin/tessaly")).write(0));
  ASSERT_TRUE(choice().write(1));
  EXPECT_EQ(choice().read(), 1);
  EXPECT_EQ(choice(QStringLiteral("/usr/bin/tessaly")).read(), 0);
  ASSERT_TRUE(choice().write(0));
  EXPECT_EQ(entries().value(Program).toString(), QStringLiteral("JPN"));

  ASSERT_TRUE(choice().write(std::nullopt));
  EXPECT_FALSE(entries().contains(Program));
  EXPECT_EQ(choice(QStringLiteral("/usr/bin/tessaly")).read(), 0);
  EXPECT_EQ(dir.entries(QStringLiteral("Orvanti")), QStringList{QStringLiteral("Locales.json")})
      << "written through a temporary file that is gone";
}

TEST_F(LanguageChoiceTest, AStoreThatCannotBeWrittenNamesItsFile) {
  dir.write(QStringLiteral("Orvanti"), "a file where the folder belongs");
  const StoreResult result = choice().write(1);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.filePath, store());
  EXPECT_FALSE(LanguageChoice(QString(), Program).write(1)) << "no home folder: no store";
}

TEST_F(LanguageChoiceTest, StoreLiesBesideThePerUserFolderNotInIt) {
  // The per-user folder's existence decides the configuration; the choice
  // must not create it.
  EXPECT_EQ(LanguageChoice::storeFileFor(QStringLiteral("/home/u/.config/Orvanti/Brisken(x64)")),
            QStringLiteral("/home/u/.config/Orvanti/Locales.json"));
  EXPECT_TRUE(LanguageChoice::storeFileFor(QString()).isEmpty());
}

TEST_F(LanguageChoiceTest, ChoiceOverridesLangBeforeTheListsAreRead) {
  // Lang 1 in the file, the user's choice Japanese: Japanese lists, and the
  // next save writes 0.
  TDropSettings s;
  s.MyAppDataPath = dir.path();
  s.IniFilePath = dir.file(QStringLiteral("tessaly.ini"));
  dir.write(QStringLiteral("tessaly.ini"), "[Condition]\r\nLang=1\r\n");
  dir.write(QStringLiteral("$uHdr_Name.Txt"), "（なし）\r\n「秘」\r\n");
  dir.write(QStringLiteral("$uHdr_Name_ENU.Txt"), "（None）\r\n[Secret]\r\n");
  ASSERT_TRUE(choice().write(0));

  IniStore(s).load(choice().read());
  EXPECT_EQ(s.LangNum, 0);
  EXPECT_EQ(s.HdrList.value(1), QStringLiteral("「秘」"));
  ASSERT_TRUE(IniStore(s).saveAtClose());
  IniFile ini(s.IniFilePath);
  ASSERT_TRUE(ini.load());
  EXPECT_EQ(ini.readInteger(QStringLiteral("Condition"), QStringLiteral("Lang"), -1), 0);

  TDropSettings plain;
  plain.MyAppDataPath = dir.path();
  plain.IniFilePath = s.IniFilePath;
  dir.write(QStringLiteral("tessaly.ini"), "[Condition]\r\nLang=1\r\n");
  IniStore(plain).load(std::nullopt);
  EXPECT_EQ(plain.LangNum, 1) << "without a choice the file's Lang holds";
  EXPECT_EQ(plain.HdrList.value(1), QStringLiteral("[Secret]"));
}

} // namespace
