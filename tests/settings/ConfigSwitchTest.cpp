#include "ConfigSwitch.h"
#include "ReplyingUserPort.h"
#include "RestartSteps.h"
#include "TDropSettings.h"
#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Reply = UserPort::Reply;

const QString CopyFromCommon =
    QStringLiteral("共通設定からコピーしますか？「No」のときは初期設定になります");
const QString CopyToCommon = QStringLiteral(
    "現在の設定を共通設定にコピーしますか？「No」のときは、すでにある共通設定になります");

class CountingSteps : public RestartSteps {
public:
  int restarts = 0;
  bool hideAndSave() override { return true; }
  void restart() override { ++restarts; }
};

class ConfigSwitchTest : public testing::Test {
protected:
  ConfigSwitchTest() {
    folders.perUser = dir.file(QStringLiteral("home/Orvanti/Brisken(x64)"));
    folders.common = dir.file(QStringLiteral("etc/Orvanti/Brisken(x64)"));
    folders.initial = dir.file(QStringLiteral("app/Config"));
    folders.programFolder = dir.mkdir(QStringLiteral("app")) + u'/';
    folders.isWritable = [this](const QString& folder) { return !readOnly.contains(folder); };
    dir.write(QStringLiteral("app/Config/tessaly.ini"), "initial ini");
    dir.write(QStringLiteral("app/Config/$uHdr_Name.Txt"), "initial list");
    dir.mkdir(QStringLiteral("app/Config/sub")); // never copied
  }

  void withCommon() {
    dir.write(QStringLiteral("etc/Orvanti/Brisken(x64)/tessaly.ini"), "common ini");
    dir.write(QStringLiteral("etc/Orvanti/Brisken(x64)/$uFtr_Name.Txt"), "common list");
  }
  void withPerUser() {
    dir.write(QStringLiteral("home/Orvanti/Brisken(x64)/tessaly.ini"), "own ini");
    dir.write(QStringLiteral("home/Orvanti/Brisken(x64)/$uHdr_Name.Txt"), "own list");
    s.MyAppDataPath = folders.perUser;
    s.IniFilePath = folders.perUser + QStringLiteral("/tessaly.ini");
  }
  ConfigSwitch make() { return ConfigSwitch(s, user, folders, steps); }
  QStringList perUserFiles() const {
    return dir.entries(QStringLiteral("home/Orvanti/Brisken(x64)"));
  }
  QByteArray common(const char* name) const {
    return dir.read(QStringLiteral("etc/Orvanti/Brisken(x64)/") + QString::fromUtf8(name));
  }

  TempDir dir;
  ConfigSwitch::Folders folders;
  QStringList readOnly;
  TDropSettings s;
  ReplyingUserPort user;
  CountingSteps steps;
};

TEST_F(ConfigSwitchTest, ButtonOffersTheOtherConfigurationInJapaneseOnly) {
  for (int lang : {0, 1}) {
    s.LangNum = lang;
    ConfigSwitch sw = make();
    EXPECT_EQ(sw.CNum(), 1);
    EXPECT_EQ(sw.caption(), QStringLiteral("個別設定にする"));
    withPerUser();
    sw.refresh();
    EXPECT_EQ(sw.CNum(), 2);
    EXPECT_EQ(sw.caption(), QStringLiteral("共通設定にする"));
    QDir(folders.perUser).removeRecursively();
  }
}

TEST_F(ConfigSwitchTest, ToIndividualCopiesTheChosenSourceAndGoesOn) {
  const struct {
    const char* name;
    bool common;
    Reply reply;
    QByteArray ini;
  } rows[] = {
      {"from common", true, Reply::Yes, "common ini"},
      {"initial settings", true, Reply::No, "initial ini"},
      {"no common: initial, unasked", false, Reply::Yes, "initial ini"},
  };
  for (const auto& row : rows) {
    QDir(dir.file(QStringLiteral("etc"))).removeRecursively();
    QDir(dir.file(QStringLiteral("home"))).removeRecursively();
    if (row.common)
      withCommon();
    user.questions.clear();
    user.replies = {row.reply};
    ConfigSwitch sw = make();
    sw.click();

    EXPECT_EQ(user.questions, row.common ? QStringList{CopyFromCommon} : QStringList()) << row.name;
    EXPECT_EQ(dir.read(QStringLiteral("home/Orvanti/Brisken(x64)/tessaly.ini")), row.ini)
        << row.name;
    EXPECT_FALSE(perUserFiles().contains(QStringLiteral("sub"))) << "no subfolders";
    EXPECT_EQ(s.MyAppDataPath, folders.perUser) << row.name;
    EXPECT_EQ(s.IniFilePath, folders.perUser + QStringLiteral("/tessaly.ini")) << row.name;
    EXPECT_EQ(sw.CNum(), 2) << row.name;
    EXPECT_TRUE(s.common_ConfigFlg) << row.name;
    EXPECT_EQ(steps.restarts, 0) << row.name;
  }
  EXPECT_EQ(user.defaults.value(0), false) << "No is the default";
}

TEST_F(ConfigSwitchTest, ToIndividualWithoutAnySourceLeavesNoEmptyFolder) {
  // An empty per-user folder would be read as the individual configuration
  // at the next start, with none of the settings.
  QDir(folders.initial).removeRecursively();
  ConfigSwitch sw = make();
  sw.click();
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(sw.CNum(), 1);
  EXPECT_TRUE(s.MyAppDataPath.isEmpty());
}

TEST_F(ConfigSwitchTest, DismissedQuestionChangesNothing) {
  withCommon();
  ConfigSwitch toIndividual = make();
  toIndividual.click();
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(toIndividual.caption(), QStringLiteral("個別設定にする"));

  withPerUser();
  ConfigSwitch toCommon = make();
  toCommon.click();
  EXPECT_EQ(perUserFiles().size(), 2);
  EXPECT_EQ(toCommon.caption(), QStringLiteral("共通設定にする"));
  EXPECT_EQ(s.MyAppDataPath, folders.perUser);
  EXPECT_TRUE(s.common_ConfigFlg);
  EXPECT_EQ(steps.restarts, 0);
}

TEST_F(ConfigSwitchTest, ToCommonYesCopiesOverTheCommonFilesAndGoesOn) {
  withCommon();
  withPerUser();
  s.common_ConfigFlg = false; // whatever it was, Yes makes the close save again
  user.replies = {Reply::Yes};
  ConfigSwitch sw = make();
  sw.click();

  EXPECT_EQ(user.questions, QStringList{CopyToCommon});
  EXPECT_EQ(user.defaults.value(0), true) << "Yes is the default";
  EXPECT_EQ(common("tessaly.ini"), QByteArray("own ini"));
  EXPECT_EQ(common("$uHdr_Name.Txt"), QByteArray("own list"));
  EXPECT_EQ(common("$uFtr_Name.Txt"), QByteArray("common list"));
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(s.IniFilePath, folders.common + QStringLiteral("/tessaly.ini"));
  EXPECT_TRUE(s.common_ConfigFlg);
  EXPECT_EQ(steps.restarts, 0);
  EXPECT_EQ(sw.CNum(), 1);
}

TEST_F(ConfigSwitchTest, ToCommonNoRestartsWithoutWritingTheIndividualSettings) {
  withCommon();
  withPerUser();
  user.replies = {Reply::No};
  make().click();

  EXPECT_FALSE(s.common_ConfigFlg);
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(common("tessaly.ini"), QByteArray("common ini"));
  EXPECT_EQ(dir.entries(QStringLiteral("etc/Orvanti/Brisken(x64)")).size(), 2);
  EXPECT_EQ(user.messages, QStringList{QStringLiteral("プログラムを再起動します")});
  EXPECT_EQ(steps.restarts, 1);
}

TEST_F(ConfigSwitchTest, IndividualSettingsStayWhenTheCommonFolderCannotTakeThem) {
  const struct {
    const char* name;
    bool common;
    bool blockCopy; // a folder where a copied file must go
    QString readOnly;
  } rows[] = {
      {"common folder read-only", true, false, folders.common},
      {"copy incomplete", true, true, QString()},
      {"no common, program folder read-only", false, false, folders.programFolder},
  };
  for (const auto& row : rows) {
    QDir(dir.file(QStringLiteral("etc"))).removeRecursively();
    if (row.common)
      withCommon();
    if (row.blockCopy)
      dir.mkdir(QStringLiteral("etc/Orvanti/Brisken(x64)/$uHdr_Name.Txt"));
    withPerUser();
    readOnly = {row.readOnly};
    user.errors.clear();
    user.replies = {Reply::Yes};
    make().click();

    EXPECT_EQ(perUserFiles().size(), 2) << row.name;
    EXPECT_EQ(user.errors.size(), 1) << row.name;
    EXPECT_TRUE(user.errors.value(0).contains(row.common ? folders.common : folders.programFolder))
        << row.name << ": " << user.errors.value(0).toStdString();
    EXPECT_EQ(s.MyAppDataPath, folders.perUser) << row.name;
    EXPECT_TRUE(s.common_ConfigFlg) << row.name;
    EXPECT_EQ(steps.restarts, 0) << row.name;
  }
  withCommon();
  user.errors.clear();
  readOnly = {folders.common};
  user.replies = {Reply::No};
  make().click();
  EXPECT_TRUE(user.errors.isEmpty()) << "taking over the common settings needs no writing";
  EXPECT_EQ(steps.restarts, 1);
}

TEST_F(ConfigSwitchTest, WithoutCommonFolderTheProgramFolderTakesOver) {
  withPerUser();
  make().click();
  EXPECT_TRUE(user.questions.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(s.MyAppDataPath, folders.programFolder);
  EXPECT_EQ(s.IniFilePath, folders.programFolder + QStringLiteral("tessaly.ini"));
  EXPECT_EQ(steps.restarts, 0);
}

TEST_F(ConfigSwitchTest, FolderThatCannotBeRemovedIsReportedAndStaysInUse) {
  // A link to the folder: the tree removal never follows it.
  dir.write(QStringLiteral("elsewhere/tessaly.ini"), "own ini");
  QDir().mkpath(dir.file(QStringLiteral("home/Orvanti")));
  ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("elsewhere")), folders.perUser));
  s.MyAppDataPath = folders.perUser;
  s.LangNum = 1;
  withCommon();
  user.replies = {Reply::No};
  ConfigSwitch sw = make();
  sw.click();

  EXPECT_EQ(user.errors, QStringList{QStringLiteral("folder left behind")});
  EXPECT_EQ(s.MyAppDataPath, folders.perUser);
  EXPECT_EQ(sw.CNum(), 2);
  EXPECT_EQ(user.messages, QStringList{QStringLiteral("restart the program")});
  EXPECT_EQ(steps.restarts, 1) << "the restart then finds the individual settings again";
  EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("elsewhere/tessaly.ini"))));
}

} // namespace
