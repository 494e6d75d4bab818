#include "ReadOnlyCommon.h"
#include "IniStore.h"
#include "ReadOnlyFolder.h"
#include "RecordingUserPort.h"
#include "SettingsFolder.h"
#include "TDropSettings.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

const QString Sub = QStringLiteral("/Orvanti/Brisken(x64)");

// Common settings an administrator set up: complete, and not to be changed
// by this user (not even by root, through the immutable flag).
class ReadOnlyCommonTest : public testing::Test {
protected:
  ReadOnlyCommonTest() {
    env.xdgConfigHome = dir.file(QStringLiteral("home"));
    env.xdgConfigDirs = dir.file(QStringLiteral("xdg"));
    env.home = dir.file(QStringLiteral("home"));
    env.exeDirPath = dir.mkdir(QStringLiteral("app")) + u'/';
    for (const QString& name : SettingsFolder::fileNames())
      dir.write(QStringLiteral("xdg") + Sub + u'/' + name, "common " + name.toUtf8());
    DataFolders::resolve(s, env);
  }
  QString common() const { return dir.file(QStringLiteral("xdg") + Sub); }
  QString perUser() const { return dir.file(QStringLiteral("home") + Sub); }

  TempDir dir;
  DataFolders::Environment env;
  TDropSettings s;
  RecordingUserPort user;
};

TEST_F(ReadOnlyCommonTest, ChangesBecomeIndividualSettingsAfterOneQuestion) {
  ASSERT_EQ(s.MyAppDataPath, common());
  ReadOnlyFolder locked(common().toStdString());
  ASSERT_TRUE(locked.made());
  ReadOnlyCommon gate(env, &user);
  user.answers = {true};
  s.Left = 432;

  ASSERT_TRUE(gate.allowSave(s));
  EXPECT_EQ(user.questions.size(), 1);
  EXPECT_EQ(s.MyAppDataPath, perUser());
  EXPECT_TRUE(IniStore(s).saveAtClose()) << "the save goes to the user's own folder";
  EXPECT_TRUE(
      dir.read(QStringLiteral("home") + Sub + QStringLiteral("/tessaly.ini")).contains("Left=432"));
  EXPECT_EQ(dir.read(QStringLiteral("home") + Sub + QStringLiteral("/$uFtrBk_Name_ENU.Txt")),
            "common $uFtrBk_Name_ENU.Txt")
      << "what the save does not write comes from the common settings";
  EXPECT_EQ(dir.read(QStringLiteral("xdg") + Sub + QStringLiteral("/tessaly.ini")),
            "common tessaly.ini");

  EXPECT_TRUE(gate.allowSave(s));
  EXPECT_EQ(user.questions.size(), 1) << "asked once";
}

TEST_F(ReadOnlyCommonTest, DecliningKeepsTheCommonSettingsWithoutAnError) {
  ReadOnlyFolder locked(common().toStdString());
  ASSERT_TRUE(locked.made());
  ReadOnlyCommon gate(env, &user);
  user.answers = {false};
  EXPECT_FALSE(gate.allowSave(s));
  EXPECT_FALSE(gate.allowSave(s));
  EXPECT_EQ(user.questions.size(), 1) << "asked once";
  EXPECT_FALSE(dir.exists(QStringLiteral("home") + Sub));
  EXPECT_EQ(s.MyAppDataPath, common());
}

TEST_F(ReadOnlyCommonTest, WritableCommonSettingsAreSavedUnasked) {
  ReadOnlyCommon gate(env, &user);
  EXPECT_TRUE(gate.allowSave(s));
  EXPECT_TRUE(user.questions.isEmpty());
  EXPECT_EQ(s.MyAppDataPath, common());
}

} // namespace
