#include "LanguageChoice.h"
#include "LanguageSwitch.h"
#include "ListFileFormat.h"
#include "RecordingUserPort.h"
#include "RestartSteps.h"
#include "TDropSettings.h"
#include "TempDir.h"
#include "ThemeSwitch.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Program = QStringLiteral("/opt/tessaly/bin/tessaly");
const QString ToEnglish = QStringLiteral("言語変更を有効にするためプログラムを再起動します");
const QString ToJapanese =
    QStringLiteral("Restart the program for the language change to take effect");

// Notes the steps and the state of the record at each of them.
class RecordingSteps : public RestartSteps {
public:
  explicit RecordingSteps(const TDropSettings& s)
      : s_(s) {}

  QStringList steps;
  bool saveSucceeds = true;
  bool mayWrite = true;

  bool maySave() override { return mayWrite; }

  bool hideAndSave() override {
    steps << QStringLiteral("hide and save, Lang %1 Theme %2 changed %3 lists %4")
                 .arg(s_.LangNum)
                 .arg(s_.StyleNum)
                 .arg(s_.ModeChgFlg)
                 .arg(s_.LangChg ? QStringLiteral("blocked") : QStringLiteral("free"));
    return saveSucceeds;
  }
  void restart() override { steps << QStringLiteral("restart"); }

private:
  const TDropSettings& s_;
};

class SwitchTest : public testing::Test {
protected:
  SwitchTest() {
    s.MyAppDataPath = dir.path();
    s.IniFilePath = dir.file(QStringLiteral("tessaly.ini"));
    s.HdrList = {QStringLiteral("（なし）"), QStringLiteral("「秘」")};
    s.FtrList = {QStringLiteral("_kelpa_保護解除")};
    s.FtrBkList = {QStringLiteral("_bak")};
  }

  LanguageChoice choice() const { return {dir.file(QStringLiteral("Locales.json")), Program}; }
  void switchTo(int target) { LanguageSwitch(s, user, choice(), steps).run(target); }
  QStringList list(const char* name) const {
    return ListFileFormat::decode(dir.read(QString::fromUtf8(name))).value_or(QStringList());
  }

  TempDir dir;
  TDropSettings s;
  RecordingUserPort user;
  RecordingSteps steps{s};
};

TEST_F(SwitchTest, SwitchToTheLanguageInUseDoesNothing) {
  for (int lang : {0, 1}) {
    s.LangNum = lang;
    switchTo(lang);
  }
  EXPECT_TRUE(user.messages.isEmpty());
  EXPECT_TRUE(steps.steps.isEmpty());
  EXPECT_TRUE(dir.entries().isEmpty()) << "no store, no list written";
}

TEST_F(SwitchTest, ToEnglishSavesTheJapaneseListsThenRestarts) {
  dir.write(QStringLiteral("$uHdr_Name_ENU.Txt"), "（None）\r\n");
  switchTo(1);

  EXPECT_EQ(choice().read(), 1);
  EXPECT_EQ(user.messages, QStringList{ToEnglish}) << "in the language being left";
  EXPECT_EQ(list("$uHdr_Name.Txt"), s.HdrList);
  EXPECT_EQ(list("$uFtr_Name.Txt"), s.FtrList);
  EXPECT_EQ(list("$uFtrBk_Name.Txt"), s.FtrBkList)
      << "the footer-addition list's edits survive the restart";
  EXPECT_FALSE(dir.exists(QStringLiteral("$uFtrBk_Name_ENU.Txt")));
  EXPECT_EQ(dir.read(QStringLiteral("$uHdr_Name_ENU.Txt")), QByteArray("（None）\r\n"))
      << "the new language's lists stay as they are";
  EXPECT_EQ(steps.steps,
            (QStringList{QStringLiteral("hide and save, Lang 1 Theme 0 changed 1 lists blocked"),
                         QStringLiteral("restart")}));
}

TEST_F(SwitchTest, ToJapaneseWritesTheEnglishListNames) {
  // Any non-zero Lang is English for lists and messages; the switch leaves it.
  for (int from : {1, 2}) {
    s.LangNum = from;
    s.LangChg = false;
    user.messages.clear();
    switchTo(0);
    EXPECT_EQ(s.LangNum, 0) << from;
    EXPECT_EQ(user.messages, QStringList{ToJapanese}) << from;
    EXPECT_EQ(list("$uHdr_Name_ENU.Txt"), s.HdrList) << from;
    EXPECT_FALSE(dir.exists(QStringLiteral("$uHdr_Name.Txt"))) << from;
    EXPECT_EQ(choice().read(), 0) << from;
  }
}

TEST_F(SwitchTest, AListThatCannotBeWrittenUndoesTheSwitch) {
  // The lists in memory are Japanese; had LangNum stayed English, the save
  // at close would have written them over the English files.
  ASSERT_TRUE(choice().write(0));
  dir.mkdir(QStringLiteral("$uFtr_Name.Txt")); // a folder where the list belongs
  switchTo(1);

  EXPECT_EQ(user.errors.size(), 1);
  EXPECT_TRUE(user.errors.value(0).contains(dir.file(QStringLiteral("$uFtr_Name.Txt"))))
      << user.errors.value(0).toStdString();
  EXPECT_EQ(s.LangNum, 0);
  EXPECT_FALSE(s.LangChg) << "the lists may be saved again, under their own names";
  EXPECT_EQ(choice().read(), 0) << "the user's choice is back";
  EXPECT_TRUE(steps.steps.isEmpty()) << "no save, no restart";

  QFile::remove(choice().storeFile());
  switchTo(1);
  EXPECT_EQ(choice().read(), std::nullopt) << "no choice before, none after";
}

TEST_F(SwitchTest, LanguageStoreThatCannotBeWrittenDoesNotStopTheSwitch) {
  dir.mkdir(QStringLiteral("Locales.json")); // a folder where the store belongs
  switchTo(1);
  EXPECT_EQ(s.LangNum, 1) << "the ini file gets the new Lang all the same";
  EXPECT_EQ(steps.steps.size(), 2);
}

TEST_F(SwitchTest, FailedSaveKeepsTheProgramRunning) {
  steps.saveSucceeds = false;
  switchTo(1);
  ThemeSwitch(s, user, steps).run(2);
  EXPECT_FALSE(steps.steps.contains(QStringLiteral("restart")));
  EXPECT_TRUE(s.LangChg) << "the lists were saved under Japanese names: keep them from English";
}

TEST_F(SwitchTest, SettingsThatMayNotBeWrittenStillSwitchWithoutAnError) {
  // Common settings the user may not change and chose to keep as they are.
  steps.mayWrite = false;
  switchTo(1);
  EXPECT_EQ(steps.steps.value(1), QStringLiteral("restart"));
  ThemeSwitch(s, user, steps).run(2);
  EXPECT_EQ(steps.steps.value(3), QStringLiteral("restart"));
  EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'|').toStdString();
  EXPECT_EQ(dir.entries(), QStringList{QStringLiteral("Locales.json")}) << "no list written";
}

TEST_F(SwitchTest, ThemeSwitchRestartsAlsoForTheThemeInUse) {
  const struct {
    int lang, from, to;
    const char* message;
  } rows[] = {
      {0, 0, 2, "スタイル変更を有効にするためプログラムを再起動します"},
      {0, 3, 3, "スタイル変更を有効にするためプログラムを再起動します"},
      {1, 4, 0, "Restart the program for style changes to take effect"},
  };
  for (const auto& row : rows) {
    s.LangNum = row.lang;
    s.StyleNum = row.from;
    s.ModeChgFlg = false;
    s.FtrBkList = {QStringLiteral("_edited %1").arg(row.to)};
    user.messages.clear();
    steps.steps.clear();
    ThemeSwitch(s, user, steps).run(row.to);
    EXPECT_EQ(list(row.lang == 0 ? "$uFtrBk_Name.Txt" : "$uFtrBk_Name_ENU.Txt"), s.FtrBkList)
        << "saved before the restart skips the close";
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(row.message)}) << row.to;
    EXPECT_EQ(steps.steps,
              (QStringList{QStringLiteral("hide and save, Lang %1 Theme %2 changed 1 lists free")
                               .arg(row.lang)
                               .arg(row.to),
                           QStringLiteral("restart")}));
  }
}

} // namespace
