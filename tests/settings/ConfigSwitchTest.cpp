/*
 * Drives ConfigSwitch, which moves between a common configuration and a per-user one, against a
 * temporary tree with a program folder holding initial settings, a common folder and a per-user
 * folder. ReplyingUserPort gives queued replies and records questions, default answers, messages
 * and errors; CountingSteps counts restarts instead of restarting. writeSet fills a folder with
 * every settings file, each naming its origin, so a test can tell where a copied file came from. A
 * ConfigSwitch reads the folders when made or refreshed, so tests arrange the folders and settings
 * first and call make afterwards.
 */
#include "ConfigSwitch.h"
#include "ListFileFormat.h"
#include "ReadOnlyFolder.h"
#include "ReplyingUserPort.h"
#include "RestartSteps.h"
#include "ScopedEnvironment.h"
#include "SettingsFolder.h"
#include "TDropSettings.h"
#include "TempDir.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using Reply = UserPort::Reply;

// Questions are compared verbatim with what the user port records.
const QString CopyFromCommon =
    QStringLiteral("共通設定からコピーしますか？「No」のときは初期設定になります");
const QString CopyToCommon = QStringLiteral(
    "現在の設定を共通設定にコピーしますか？「No」のときは、すでにある共通設定になります");
// These paths are relative to the temporary folder; dir.file turns them into absolute ones.
const QString PerUser = QStringLiteral("home/.config/Orvanti/Brisken(x64)");
const QString Common = QStringLiteral("etc/Orvanti/Brisken(x64)");
const QString Initial = QStringLiteral("app/Config");
// Where the trash puts the per-user folder, given the XDG_DATA_HOME set in the constructor.
const QString Trashed = QStringLiteral("home/.local/share/Trash/files/Brisken(x64)");

class CountingSteps : public RestartSteps {
public:
  int restarts = 0;
  // Saving always succeeds here, so a switch never stops at this step.
  bool hideAndSave() override { return true; }
  void restart() override { ++restarts; }
};

class ConfigSwitchTest : public testing::Test {
protected:
  ConfigSwitchTest() {
    // The per-user folder goes to this home's trash, never the real one.
    env.set("HOME", dir.file(QStringLiteral("home")));
    env.set("XDG_DATA_HOME", dir.file(QStringLiteral("home/.local/share")));
    folders.perUser = dir.file(PerUser);
    folders.common = dir.file(Common);
    folders.initial = dir.file(Initial);
    // The trailing slash keeps the program folder a folder prefix.
    folders.programFolder = dir.mkdir(QStringLiteral("app")) + u'/';
    writeSet(Initial, "initial");
    // A subfolder of the initial settings; a test checks that no copy includes it.
    dir.mkdir(QStringLiteral("app/Config/sub")); // never copied
  }

  // A whole configuration: every file holds its origin and its name.
  void writeSet(const QString& folder, const QByteArray& origin) {
    for (const QString& name : SettingsFolder::fileNames())
      dir.write(folder + u'/' + name, origin + ' ' + name.toUtf8());
  }
  void withCommon() { writeSet(Common, "common"); }
  // Also points the settings at the per-user folder, as when running with individual settings.
  void withPerUser() {
    writeSet(PerUser, "own");
    s.MyAppDataPath = folders.perUser;
    s.IniFilePath = folders.perUser + QStringLiteral("/tessaly.ini");
  }
  ConfigSwitch make() { return ConfigSwitch(s, user, folders, steps); }
  QStringList perUserFiles() const { return dir.entries(PerUser); }
  QByteArray common(const QString& name) const { return dir.read(Common + u'/' + name); }
  // Every file of the folder with its content, to see that nothing changed.
  QMap<QString, QByteArray> snapshot(const QString& folder) const {
    QMap<QString, QByteArray> files;
    for (const QString& name : dir.entries(folder))
      files.insert(name, dir.read(folder + u'/' + name));
    return files;
  }
  QStringList listIn(const QString& file) const {
    // A missing or undecodable file reads as an empty list.
    return ListFileFormat::decode(dir.read(file)).value_or(QStringList());
  }

  TempDir dir;
  ScopedEnvironment env;
  ConfigSwitch::Folders folders;
  TDropSettings s;
  ReplyingUserPort user;
  CountingSteps steps;
};

TEST_F(ConfigSwitchTest, ButtonOffersTheOtherConfigurationInJapaneseOnly) {
  // Both languages must give the same Japanese captions.
  for (int lang : {0, 1}) {
    s.LangNum = lang;
    ConfigSwitch sw = make();
    // CNum is 1 without a per-user folder and 2 with one; the caption names the other
    // configuration.
    EXPECT_EQ(sw.CNum(), 1);
    EXPECT_EQ(sw.caption(), QStringLiteral("個別設定にする"));
    withPerUser();
    sw.refresh();
    EXPECT_EQ(sw.CNum(), 2);
    EXPECT_EQ(sw.caption(), QStringLiteral("共通設定にする"));
    // Removed so the next language starts again without a per-user folder.
    QDir(folders.perUser).removeRecursively();
  }
}

TEST_F(ConfigSwitchTest, ToIndividualCopiesTheChosenSourceAndGoesOn) {
  const struct {
    const char* name;
    bool common;
    Reply reply;
    QByteArray origin;
  } rows[] = {
      {"from common", true, Reply::Yes, "common"},
      {"initial settings", true, Reply::No, "initial"},
      {"no common: initial, unasked", false, Reply::Yes, "initial"},
  };
  for (const auto& row : rows) {
    // Each row starts without common and per-user folders.
    QDir(dir.file(QStringLiteral("etc"))).removeRecursively();
    QDir(dir.file(QStringLiteral("home"))).removeRecursively();
    if (row.common)
      withCommon();
    user.questions.clear();
    // One reply per row; the row without a common folder is asked nothing, so its reply goes
    // unused.
    user.replies = {row.reply};
    ConfigSwitch sw = make();
    sw.click();

    EXPECT_EQ(user.questions, row.common ? QStringList{CopyFromCommon} : QStringList()) << row.name;
    for (const QString& name : SettingsFolder::fileNames())
      EXPECT_EQ(dir.read(PerUser + u'/' + name), row.origin + ' ' + name.toUtf8()) << row.name;
    EXPECT_FALSE(perUserFiles().contains(QStringLiteral("sub"))) << "no subfolders";
    EXPECT_EQ(s.MyAppDataPath, folders.perUser) << row.name;
    EXPECT_EQ(s.IniFilePath, folders.perUser + QStringLiteral("/tessaly.ini")) << row.name;
    EXPECT_EQ(sw.CNum(), 2) << row.name;
    EXPECT_TRUE(s.common_ConfigFlg) << row.name;
    EXPECT_EQ(steps.restarts, 0) << row.name;
  }
  // defaults is never cleared, so index 0 is the first row's question.
  EXPECT_EQ(user.defaults.value(0), false) << "No is the default";
}

TEST_F(ConfigSwitchTest, ToIndividualWithoutAnySourceLeavesNoEmptyFolder) {
  // An empty per-user folder would be read as the individual configuration
  // at the next start, with none of the settings.
  QDir(folders.initial).removeRecursively();
  ConfigSwitch sw = make();
  sw.click();
  // Neither the folder nor anything under its parent may be left.
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(dir.entries(QStringLiteral("home/.config/Orvanti")), QStringList());
  EXPECT_EQ(sw.CNum(), 1);
  EXPECT_TRUE(s.MyAppDataPath.isEmpty());
}

TEST_F(ConfigSwitchTest, DismissedQuestionChangesNothing) {
  // No reply is queued, so each question goes unanswered and each switch must change nothing.
  withCommon();
  ConfigSwitch toIndividual = make();
  toIndividual.click();
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(toIndividual.caption(), QStringLiteral("個別設定にする"));

  withPerUser();
  ConfigSwitch toCommon = make();
  toCommon.click();
  EXPECT_EQ(perUserFiles().size(), SettingsFolder::fileNames().size());
  EXPECT_EQ(toCommon.caption(), QStringLiteral("共通設定にする"));
  EXPECT_EQ(s.MyAppDataPath, folders.perUser);
  EXPECT_TRUE(s.common_ConfigFlg);
  EXPECT_EQ(steps.restarts, 0);
}

TEST_F(ConfigSwitchTest, ToCommonYesPutsTheCurrentSettingsInPlaceAndGoesOn) {
  withCommon();
  withPerUser();
  dir.write(Common + QStringLiteral("/notes.txt"), "kept");
  s.common_ConfigFlg = false; // whatever it was, Yes makes the close save again
  // The list in memory differs from the per-user file, to show which one is written.
  s.HdrList = {QStringLiteral("（なし）"), QStringLiteral("edited")};
  s.Left = 321;
  user.replies = {Reply::Yes};
  ConfigSwitch sw = make();
  sw.click();

  EXPECT_EQ(user.questions, QStringList{CopyToCommon});
  EXPECT_TRUE(user.messages.isEmpty()) << "the common folder can be written";
  EXPECT_EQ(user.defaults.value(0), true) << "Yes is the default";
  // The Japanese list comes from memory, while the English one below is copied from the per-user
  // file.
  EXPECT_EQ(listIn(Common + QStringLiteral("/$uHdr_Name.Txt")), s.HdrList) << "from memory";
  EXPECT_TRUE(common(QStringLiteral("tessaly.ini")).contains("Left=321"));
  EXPECT_EQ(common(QStringLiteral("$uHdr_Name_ENU.Txt")), QByteArray("own $uHdr_Name_ENU.Txt"));
  // Files that are not settings files stay in the common folder.
  EXPECT_EQ(common(QStringLiteral("notes.txt")), QByteArray("kept"));
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(dir.read(Trashed + QStringLiteral("/$uHdr_Name.Txt")), "own $uHdr_Name.Txt");
  // No temporary or leftover folder may stay beside the common one.
  EXPECT_EQ(dir.entries(QStringLiteral("etc/Orvanti")), QStringList{QStringLiteral("Brisken(x64)")})
      << "nothing left beside the common folder";
  EXPECT_EQ(s.IniFilePath, folders.common + QStringLiteral("/tessaly.ini"));
  EXPECT_TRUE(s.common_ConfigFlg);
  EXPECT_EQ(steps.restarts, 0);
  EXPECT_EQ(sw.CNum(), 1);
}

TEST_F(ConfigSwitchTest, ToCommonNoRestartsWithoutWritingTheIndividualSettings) {
  withCommon();
  withPerUser();
  const auto before = snapshot(Common);
  user.replies = {Reply::No};
  make().click();

  // No keeps the common files as they were and restarts, while the per-user folder still goes to
  // the trash.
  EXPECT_FALSE(s.common_ConfigFlg);
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(dir.read(Trashed + QStringLiteral("/tessaly.ini")), "own tessaly.ini")
      << "the individual settings can still be had back";
  EXPECT_EQ(snapshot(Common), before);
  EXPECT_EQ(user.messages, QStringList{QStringLiteral("プログラムを再起動します")});
  EXPECT_EQ(steps.restarts, 1);
}

TEST_F(ConfigSwitchTest, IndividualSettingsStayWhenTheCommonPlaceCannotTakeThem) {
  const struct {
    const char* name;
    bool common;
    bool readOnly;       // the common place, for real: even root may not change it
    bool unreadableFile; // a file in the per-user folder that cannot be copied
    const char* error;
  } rows[] = {
      {"common folder read-only", true, true, false, "書き込めません"},
      {"copy incomplete", true, false, true, "完了しませんでした"},
      {"no common, initial settings read-only", false, true, false, "書き込めません"},
      {"no common, copy incomplete", false, false, true, "完了しませんでした"},
  };
  for (const auto& row : rows) {
    QDir(dir.file(QStringLiteral("etc"))).removeRecursively();
    QDir(dir.file(QStringLiteral("home"))).removeRecursively();
    if (row.common)
      withCommon();
    withPerUser();
    if (row.unreadableFile) {
      const QString fifo = dir.file(PerUser + QStringLiteral("/zz.fifo"));
      ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0644), 0);
    }
    // Without a common folder the target is the initial settings folder.
    const QString target = row.common ? folders.common : folders.initial;
    const QString targetName = row.common ? Common : Initial;
    const auto before = snapshot(targetName);
    // The parent's entries, to see that no temporary folder stays beside the target.
    const auto beside = dir.entries(QFileInfo(targetName).path());
    user.errors.clear();
    user.replies = {Reply::Yes};
    {
      // The lock lives only for the click; it is released before the checks read the folders.
      std::optional<ReadOnlyFolder> locked;
      if (row.readOnly) {
        locked.emplace(target.toStdString());
        ASSERT_TRUE(locked->made()) << row.name;
      }
      make().click();
    }

    EXPECT_EQ(snapshot(targetName), before) << row.name << ": all or nothing";
    EXPECT_EQ(dir.entries(QFileInfo(targetName).path()), beside) << row.name;
    // At least as many files, since the FIFO row adds one more entry.
    EXPECT_GE(perUserFiles().size(), SettingsFolder::fileNames().size()) << row.name;
    EXPECT_EQ(user.errors.size(), 1) << row.name;
    EXPECT_TRUE(user.errors.value(0).contains(QString::fromUtf8(row.error)) &&
                user.errors.value(0).contains(target))
        << row.name << ": " << user.errors.value(0).toStdString();
    EXPECT_EQ(s.MyAppDataPath, folders.perUser) << row.name;
    // The switch to common settings did not happen, so the per-user state stays as it was.
    EXPECT_TRUE(s.common_ConfigFlg) << row.name;
    EXPECT_EQ(steps.restarts, 0) << row.name;
  }
}

TEST_F(ConfigSwitchTest, ReadOnlyCommonIsAnnouncedAndCanStillBeTakenOver) {
  withCommon();
  withPerUser();
  // LangNum 1 gives the English messages checked below.
  s.LangNum = 1;
  user.replies = {Reply::No};
  {
    ReadOnlyFolder locked(folders.common.toStdString());
    ASSERT_TRUE(locked.made());
    make().click();
  }
  EXPECT_TRUE(user.errors.isEmpty()) << "taking over the common settings needs no writing";
  ASSERT_EQ(user.messages.size(), 2);
  EXPECT_TRUE(user.messages.at(0).contains(QStringLiteral("administrator")));
  EXPECT_TRUE(user.messages.at(0).contains(folders.common));
  EXPECT_EQ(user.messages.at(1), QStringLiteral("restart the program"));
  EXPECT_EQ(steps.restarts, 1);
}

TEST_F(ConfigSwitchTest, WithoutCommonFolderTheInitialSettingsTakeOver) {
  // Without a common folder no question is asked and the initial settings take over.
  withPerUser();
  make().click();
  EXPECT_TRUE(user.questions.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(folders.perUser));
  EXPECT_EQ(s.MyAppDataPath, folders.initial);
  EXPECT_EQ(s.IniFilePath, folders.initial + QStringLiteral("/tessaly.ini"));
  EXPECT_EQ(dir.entries(QStringLiteral("app")), QStringList{QStringLiteral("Config")})
      << "the program folder itself stays unwritten";
  EXPECT_EQ(steps.restarts, 0);
}

TEST_F(ConfigSwitchTest, BothLanguagesListsSurviveASwitchThereAndBack) {
  withPerUser();
  const QStringList english{QStringLiteral("(None)"), QStringLiteral("my English")};
  // The English list exists only on disk; memory holds the Japanese lists.
  dir.write(PerUser + QStringLiteral("/$uHdr_Name_ENU.Txt"), ListFileFormat::encode(english));
  s.HdrList = {QStringLiteral("（なし）"), QStringLiteral("私の見出し")};
  s.FtrBkList = {QStringLiteral("_mine")};
  make().click();

  // Nothing more is saved: as if the program were killed right now.
  const QString place = Initial + u'/';
  EXPECT_EQ(listIn(place + QStringLiteral("$uHdr_Name.Txt")), s.HdrList);
  EXPECT_EQ(listIn(place + QStringLiteral("$uFtrBk_Name.Txt")), s.FtrBkList);
  EXPECT_EQ(listIn(place + QStringLiteral("$uHdr_Name_ENU.Txt")), english);

  user.replies = {Reply::Yes};
  // Switching back copies the initial folder, which now holds the lists, into the per-user folder.
  make().click();
  ASSERT_EQ(s.MyAppDataPath, folders.perUser);
  EXPECT_EQ(listIn(PerUser + QStringLiteral("/$uHdr_Name.Txt")), s.HdrList);
  EXPECT_EQ(listIn(PerUser + QStringLiteral("/$uFtrBk_Name.Txt")), s.FtrBkList);
  EXPECT_EQ(listIn(PerUser + QStringLiteral("/$uHdr_Name_ENU.Txt")), english);
}

TEST_F(ConfigSwitchTest, FolderThatCannotBeRemovedIsReportedAndStaysInUse) {
  withPerUser();
  s.LangNum = 1;
  withCommon();
  user.replies = {Reply::No};
  ConfigSwitch sw = make();
  {
    // Its parent may not change: the folder cannot be moved out of it.
    ReadOnlyFolder locked(dir.file(QStringLiteral("home/.config/Orvanti")).toStdString());
    ASSERT_TRUE(locked.made());
    sw.click();
  }

  // With LangNum 1 the error is reported in English.
  EXPECT_EQ(user.errors, QStringList{QStringLiteral("folder left behind")});
  EXPECT_EQ(s.MyAppDataPath, folders.perUser);
  EXPECT_EQ(sw.CNum(), 2);
  EXPECT_EQ(user.messages, QStringList{QStringLiteral("restart the program")});
  EXPECT_EQ(steps.restarts, 1) << "the restart then finds the individual settings again";
  EXPECT_EQ(perUserFiles().size(), SettingsFolder::fileNames().size());
}

} // namespace
