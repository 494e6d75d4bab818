/*
 * Runs the built command-line program as a separate process against temporary home, config and bin
 * folders, and checks the file-manager actions it installs and removes: which files appear, their
 * names in either interface language, their execute permission, their desktop-entry values, and
 * that the user's own files and default MIME associations stay as they were. A second fixture
 * calls FileManagerActions::build directly, with a script that records its arguments placed at the
 * program's path. It then runs the generated scripts and launches the generated Exec lines through
 * gio, checking that every selected name arrives unchanged. Each fixture's SetUp must run before
 * its helpers, because cli and recorded depend on the files it writes.
 */
#include "FileManagerActions.h"
#include "FinishedProcess.h"
#include "TDropSettings.h"
#include "TempDir.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Folders = FileManagerActions::Folders;

// Result of one run. status is -1 when finishedStatus reports a hang or a signal, so such a run
// never matches the 0, 1 or 2 that the tests expect.
struct CliRun {
  int status = -1;
  QString out;
  QString err;
};

// The user's folders and a data folder of the test's own, with zones 1, 7
// and 8 enabled. The command line runs from a folder of its own, beside a
// stand-in for the desktop program that the actions start.
class FileManagerActionsTest : public testing::Test {
protected:
  TempDir home;
  TempDir config;
  TempDir bin;
  // Both XDG folders sit under home, so installed() sees what the CLI writes into data and config
  // alike. cli() hands the same pair to the process through its environment.
  Folders folders{home.file(QStringLiteral("data")), home.file(QStringLiteral("config"))};

  void SetUp() override {
    // Puts the built CLI beside the script named tessaly. Install writes that script's path into
    // the Exec lines and fails when it is absent (see WithoutTheDesktopProgramNothingIsInstalled).
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_CLI), bin.file(QStringLiteral("tessaly-cli"))));
    bin.write(QStringLiteral("tessaly"), "#!/bin/sh\n");
    // Both files need owner execute: the CLI is started directly, and tessaly is the program the
    // installed actions point at.
    for (const char* name : {"tessaly", "tessaly-cli"})
      QFile::setPermissions(bin.file(QLatin1String(name)),
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Lines end in CRLF. The second line, 「秘」, is the label that zone 1's action names show in
    // both languages, in line with HDCmbBx1=1 in the ini.
    config.write(QStringLiteral("$uHdr_Name.Txt"), "（なし）\r\n「秘」\r\n");
    config.write(QStringLiteral("$uHdr_Name_ENU.Txt"), "（None）\r\n「秘」\r\n");
    // Lang=1 gives the English names listed in kAllFiles, and the three FldChkBx keys enable
    // exactly the zones 1, 7 and 8 that the tests expect.
    writeIni("Lang=1\nFldChkBx1=1\nFldChkBx7=1\nFldChkBx8=1\n");
  }

  // Rewrites tessaly.ini whole, so each call replaces the earlier condition rather than adding to
  // it. The two combo keys always come first in [Condition].
  void writeIni(const QByteArray& condition) {
    config.write(QStringLiteral("tessaly.ini"),
                 "[Condition]\nHDCmbBx1=1\nFTCmbBx1=2\n" + condition);
  }

  // Points XDG_DATA_HOME and XDG_CONFIG_HOME at the temporary folders so the CLI never touches the
  // real user's folders. Output is read only after the process has ended, so both streams are
  // complete.
  CliRun cli(const QStringList& args) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome);
    process.setProcessEnvironment(env);
    process.start(bin.file(QStringLiteral("tessaly-cli")), args);
    const int status = finishedStatus(process, 30000);
    return {status, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  // Only install gets --config. Passing it to remove is a usage error, as the last install test
  // checks.
  CliRun install() const {
    return cli({QStringLiteral("--install-file-manager-actions"), QStringLiteral("--config"),
                config.path()});
  }
  CliRun remove() const { return cli({QStringLiteral("--remove-file-manager-actions")}); }

  // Every file below the user's folders, relative to them.
  QStringList installed() const {
    QStringList files;
    // Hidden files are counted too. Each path is cut after home's path and its slash, leaving e.g.
    // "data/kio/...", and sorting makes the result independent of directory order.
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next().mid(home.path().size() + 1);
    files.sort();
    return files;
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so content checks on it fail instead of
    // throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// Kept sorted, as installed() returns them. Tests rely on the indexes: 0 is caja's zone 1 script,
// 3 is the service menu, and 4 and 5 are nautilus scripts.
const QStringList kAllFiles{
    QStringLiteral("config/caja/scripts/Tessaly/Zone 1 「秘」"),
    QStringLiteral("config/caja/scripts/Tessaly/Zone 7 RF:3char del"),
    QStringLiteral("config/caja/scripts/Tessaly/Zone 8 Property disp."),
    QStringLiteral("data/kio/servicemenus/tessaly-zones.desktop"),
    QStringLiteral("data/nautilus/scripts/Tessaly/Zone 1 「秘」"),
    QStringLiteral("data/nautilus/scripts/Tessaly/Zone 7 RF:3char del"),
    QStringLiteral("data/nautilus/scripts/Tessaly/Zone 8 Property disp."),
};
// The clean copy's action, beside the zones'.
const QStringList kCleanFiles{
    QStringLiteral("config/caja/scripts/Tessaly/Make clean copy"),
    QStringLiteral("data/nautilus/scripts/Tessaly/Make clean copy"),
};
// Takes the list by value and sorts after appending, so the result compares directly with
// installed().
QStringList withClean(QStringList files) {
  files << kCleanFiles;
  files.sort();
  return files;
}
// Where earlier versions put an "Open with" entry for the property report.
const QString kFormerOpenWith = QStringLiteral("data/applications/tessaly-properties.desktop");

TEST_F(FileManagerActionsTest, InstallPutsTheEnabledZonesIntoEveryFileManager) {
  const CliRun run = install();
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(installed(), withClean(kAllFiles));
  // Seven zone files plus two clean-copy scripts make nine, so stdout must hold exactly nine
  // lines.
  EXPECT_EQ(run.out.count(u'\n'), withClean(kAllFiles).size()) << "each file written is listed";

  // Dolphin and both script folders list only executable entries.
  for (const QString& file : withClean(kAllFiles))
    EXPECT_TRUE(QFileInfo(home.file(file)).isExecutable()) << file.toStdString();
  const QByteArray menu = read(home.file(kAllFiles.at(3)));
  // The tessaly path is quoted, and %F passes the selected files as separate arguments.
  EXPECT_TRUE(menu.contains(bin.file(QStringLiteral("tessaly")).toUtf8() + "\" --zone 1 %F\n"))
      << menu.toStdString();
  // Zones are listed in ascending order, the clean copy last, each ended by a semicolon.
  EXPECT_TRUE(menu.contains("Actions=zone1;zone7;zone8;clean;\n")) << menu.toStdString();
  EXPECT_TRUE(menu.contains(bin.file(QStringLiteral("tessaly")).toUtf8() + "\" --clean %F\n"))
      << menu.toStdString();
  EXPECT_TRUE(menu.contains("Name=Make clean copy\n")) << menu.toStdString();
  EXPECT_TRUE(menu.contains("Name=Zone 7 RF:3char del\n")) << menu.toStdString();
  EXPECT_TRUE(menu.contains("Name=Zone 8 Property disp.\n")) << menu.toStdString();
}

TEST_F(FileManagerActionsTest, NamesFollowTheInterfaceLanguage) {
  // Japanese names with zones 1 and 8 only: zone 7's files disappear, the clean copy stays, and
  // the service menu keeps its fixed file name.
  writeIni("Lang=0\nFldChkBx1=1\nFldChkBx8=1\n");
  ASSERT_EQ(install().status, 0);
  QStringList expected{QStringLiteral("config/caja/scripts/Tessaly/ゾーン1 「秘」"),
                       QStringLiteral("config/caja/scripts/Tessaly/ゾーン8 プロパティ表示"),
                       QStringLiteral("config/caja/scripts/Tessaly/クリーンコピーを作成"),
                       kAllFiles.at(3),
                       QStringLiteral("data/nautilus/scripts/Tessaly/ゾーン1 「秘」"),
                       QStringLiteral("data/nautilus/scripts/Tessaly/ゾーン8 プロパティ表示"),
                       QStringLiteral("data/nautilus/scripts/Tessaly/クリーンコピーを作成")};
  expected.sort();
  EXPECT_EQ(installed(), expected);
  EXPECT_TRUE(read(home.file(kAllFiles.at(3))).contains("Name=ゾーン8 プロパティ表示\n"));
  EXPECT_TRUE(read(home.file(kAllFiles.at(3))).contains("Name=クリーンコピーを作成\n"));
}

// Dolphin's service menu is no freedesktop application entry, but each of
// its actions must be one as to its values.
TEST_F(FileManagerActionsTest, TheEntriesAreValidDesktopEntries) {
  ASSERT_EQ(install().status, 0);
  // Splitting on '[' gives an empty piece before the first group, then the [Desktop Entry] group,
  // three zone actions and the clean copy: 6 pieces. mid(2) then keeps only the four actions.
  const QList<QByteArray> groups = read(home.file(kAllFiles.at(3))).split('[');
  ASSERT_EQ(groups.size(), 6) << "the menu, three zones and the clean copy";
  for (const QByteArray& group : groups.mid(2)) {
    // Drops the group's header line and wraps the remaining key=value lines in a minimal
    // application entry, so desktop-file-validate judges each action's values on their own.
    const QByteArray values = group.mid(group.indexOf('\n') + 1);
    home.write(QStringLiteral("action.desktop"),
               "[Desktop Entry]\nType=Application\n" + values.trimmed() + '\n');
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"),
                   {home.file(QStringLiteral("action.desktop"))});
    EXPECT_EQ(finishedStatus(validate, 30000), 0)
        << "desktop-file-validate (scripts/deps): " << values.toStdString()
        << validate.readAllStandardOutput().toStdString();
  }
}

// A file of the same name that the user made stays as it is, and so does a
// script of the user's own in our folder.
TEST_F(FileManagerActionsTest, TheUsersOwnFilesAreNeverReplacedNorRemoved) {
  // The nautilus zone 1 path, taken before install, so the CLI meets a file it did not write.
  const QString script = home.write(kAllFiles.at(4), "#!/bin/sh\necho mine\n");
  // Written without FileManagerActions::kMarker, so unlike in
  // AnOpenWithEntryOfAnEarlierInstallGoes it counts as the user's file and must survive both
  // install and remove.
  const QString entry = home.write(kFormerOpenWith, "[Desktop Entry]\nName=mine\n");
  const QString other = home.write(QStringLiteral("data/nautilus/scripts/Tessaly/mine"), "x");

  const CliRun run = install();
  // A conflicting file makes the run end with status 1 and name that path on stderr, yet the
  // remaining files are still written.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains(script)) << run.err.toStdString();
  EXPECT_EQ(read(script), "#!/bin/sh\necho mine\n");
  EXPECT_EQ(read(entry), "[Desktop Entry]\nName=mine\n");
  EXPECT_TRUE(QFileInfo::exists(home.file(kAllFiles.at(5)))) << "the others are installed";

  // Remove leaves just the three user files. The Tessaly script folder stays because the user's
  // "mine" is still in it.
  EXPECT_EQ(remove().status, 0);
  EXPECT_EQ(installed(), (QStringList{kFormerOpenWith, kAllFiles.at(4),
                                      QStringLiteral("data/nautilus/scripts/Tessaly/mine")}));
  EXPECT_EQ(read(other), "x");
}

TEST_F(FileManagerActionsTest, InstallAgainFollowsTheZonesAndRemoveTakesAllOut) {
  ASSERT_EQ(install().status, 0);
  // Zones 7 and 8 are now off. Reinstalling drops their four files, leaving zone 1's two scripts,
  // the menu and the two clean-copy scripts: five, the same count remove reports below.
  writeIni("Lang=1\nFldChkBx1=1\n");
  ASSERT_EQ(install().status, 0);
  EXPECT_EQ(installed(), withClean({kAllFiles.at(0), kAllFiles.at(3), kAllFiles.at(4)}));

  const CliRun run = remove();
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.count(u'\n'), 5) << "each file removed is listed";
  EXPECT_EQ(installed(), QStringList());
  // Once emptied, the Tessaly folders of both script trees are removed as well.
  EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("data/nautilus/scripts/Tessaly"))));
  EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("config/caja/scripts/Tessaly"))));
}

// What the desktop opens a document with, as GLib reads it once the
// desktop's cache of applications is rebuilt.
TEST_F(FileManagerActionsTest, InstallingNeverChangesWhatOpensAFileByDefault) {
  // Created up front so update-desktop-database has a folder to index even before install writes
  // anything.
  const QString applications = home.mkdir(QStringLiteral("data/applications"));
  // Uses the same XDG folders as cli(), so GLib reads the test's data and config folders rather
  // than the real user's.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome);
  // A missing or failing helper tool fails the test, with a hint to the deps script. The helper
  // returns the tool's stdout.
  const auto run = [&env](const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    EXPECT_EQ(finishedStatus(process, 30000), 0)
        << program.toStdString()
        << " is needed (scripts/deps): " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  };
  const QStringList types{
      QStringLiteral("application/pdf"), QStringLiteral("application/msword"),
      QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")};
  // Rebuilds the MIME cache first, so gio answers from the current entries rather than from a
  // stale cache.
  const auto associations = [&] {
    run(QStringLiteral("update-desktop-database"), {applications});
    QStringList lines;
    for (const QString& type : types) {
      // Without a default GLib answers with status 1 and says so.
      QProcess gio;
      gio.setProcessEnvironment(env);
      gio.start(QStringLiteral("gio"), {QStringLiteral("mime"), type});
      finishedStatus(gio, 30000);
      // Both streams are joined so that either answer, a handler or the no-default message, takes
      // part in the comparison.
      lines << QString::fromUtf8(gio.readAllStandardOutput() + gio.readAllStandardError());
    }
    return lines.join(u'\n');
  };
  // Taken before install, so whatever defaults the environment already has are compared rather
  // than assumed absent.
  const QString before = associations();
  ASSERT_EQ(install().status, 0);
  const QString after = associations();
  EXPECT_EQ(after, before);
  EXPECT_FALSE(after.contains(QStringLiteral("tessaly"))) << after.toStdString();
}

TEST_F(FileManagerActionsTest, AnOpenWithEntryOfAnEarlierInstallGoes) {
  // Ends with kMarker, which makes the CLI treat the file as its own and remove it. The result
  // then equals a fresh install with no extra file.
  home.write(kFormerOpenWith, QByteArray("[Desktop Entry]\nType=Application\nName=T\n"
                                         "MimeType=application/pdf;\n") +
                                  FileManagerActions::kMarker + '\n');
  const CliRun run = install();
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(installed(), withClean(kAllFiles));
}

TEST_F(FileManagerActionsTest, WithoutTheDesktopProgramNothingIsInstalled) {
  // Without the tessaly script beside the CLI, install fails with status 1, names the missing path
  // and writes nothing at all.
  QFile::remove(bin.file(QStringLiteral("tessaly")));
  const CliRun run = install();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains(bin.file(QStringLiteral("tessaly")))) << run.err.toStdString();
  EXPECT_EQ(installed(), QStringList());
}

TEST_F(FileManagerActionsTest, NothingEnabledNothingInstalledAndUsageErrors) {
  // FldChkBx1=0 and no other zone key, so no zone is enabled.
  writeIni("FldChkBx1=0\n");
  const CliRun run = install();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("no zone is enabled"))) << run.err.toStdString();
  EXPECT_EQ(installed(), QStringList());

  // Each of these is a usage error with status 2: --config given to remove, both actions at once,
  // and a stray positional argument.
  for (const QStringList& args :
       {QStringList{QStringLiteral("--remove-file-manager-actions"), QStringLiteral("--config"),
                    config.path()},
        QStringList{QStringLiteral("--install-file-manager-actions"),
                    QStringLiteral("--remove-file-manager-actions")},
        QStringList{QStringLiteral("--install-file-manager-actions"), QStringLiteral("x")}})
    EXPECT_EQ(cli(args).status, 2) << args.join(u' ').toStdString();
}

// What the file managers start: the desktop program with the zone and the
// selected names exactly, whatever they hold, also when the program's own
// path holds quotes, dollars, percent signs and spaces.
class ActionLaunchTest : public testing::Test {
protected:
  TempDir tmp;
  QString program;
  // Each name breaks a different quoting rule: a leading dash, a space, command substitution, a
  // newline, both quote kinds, a backslash, a glob, a desktop field code and non-ASCII text.
  QStringList names{
      QStringLiteral("-n"),        QStringLiteral("a b"),       QStringLiteral("$(touch x)"),
      QStringLiteral("new\nline"), QStringLiteral("'q' \"d\""), QStringLiteral("back\\slash"),
      QStringLiteral("*"),         QStringLiteral("%F"),        QStringLiteral("秘 報告")};
  QList<FileManagerActions::File> files;

  void SetUp() override {
    // The folder name carries $, both quote kinds, %F and %%, and ends in a backslash right before
    // the slash. These check the escaping of the program path itself in scripts and Exec lines.
    program = tmp.file(QStringLiteral("bin $x \"q\" 'p' 100%F %% \\/tessaly"));
    // Records its arguments, each ended by a NUL.
    tmp.write(program.mid(tmp.path().size() + 1),
              "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done >\"$0.args\"\n");
    // The recording script sits inside that folder. Because "$0.args" is built from its own path,
    // the record lands beside it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Relative names exist only under files/, which is the working folder the scripts run in
    // below.
    for (const QString& name : names)
      tmp.write(QStringLiteral("files/") + name);
    TDropSettings settings;
    // Indexes are zero-based, so [0] and [7] enable zones 1 and 8, whose zone1 and zone8 actions
    // the launch test uses.
    settings.FldChkBx[0] = settings.FldChkBx[7] = true;
    settings.HDCmbBx[0] = 0;
    // The tests take each file's content from this returned list, not from the folders passed
    // here.
    files = FileManagerActions::build(
        settings, program, {tmp.file(QStringLiteral("data")), tmp.file(QStringLiteral("config"))});
  }

  // Only NUL separates records, so a name holding a newline comes back as one argument.
  QStringList recorded() const {
    QStringList args;
    for (const QByteArray& arg :
         tmp.read(program.mid(tmp.path().size() + 1) + QStringLiteral(".args")).split('\0'))
      args << QString::fromUtf8(arg);
    args.removeLast(); // after the last NUL
    return args;
  }
  // Returns the path of the first built file ending with endsWith and copies its content out. An
  // empty path means none matched, which callers assert against.
  QString written(const QString& endsWith, QByteArray& content) const {
    for (const auto& file : files) {
      if (file.path.endsWith(endsWith)) {
        content = file.content;
        return file.path;
      }
    }
    return QString();
  }
};

TEST_F(ActionLaunchTest, ScriptsPassTheSelectedNamesAsTheyAre) {
  const struct {
    QString script;
    QStringList options;
  } rows[] = {
      {QStringLiteral("/nautilus/scripts/Tessaly/ゾーン1 「秘」"),
       {QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("--")}},
      {QStringLiteral("/caja/scripts/Tessaly/クリーンコピーを作成"),
       {QStringLiteral("--clean"), QStringLiteral("--")}},
  };
  for (const auto& row : rows) {
    QByteArray content;
    ASSERT_FALSE(written(row.script, content).isEmpty()) << row.script.toStdString();
    // Each generated script is copied under a fixed name and made executable, then run from files/
    // with the raw names as arguments.
    tmp.write(QStringLiteral("script"), content);
    QFile::setPermissions(tmp.file(QStringLiteral("script")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess run;
    run.setWorkingDirectory(tmp.file(QStringLiteral("files")));
    run.start(tmp.file(QStringLiteral("script")), names);
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // The script may add only its options and "--" ahead of the names, so the leading "-n" reaches
    // the program as a name, not as an option.
    EXPECT_EQ(recorded(), row.options + names) << row.script.toStdString();
    // files/x would exist only if a shell had run the "$(touch x)" name as a command.
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("files/x"))));
  }
}

// Polls every 20 ms until done returns true or ms has passed. gio launch can return before the
// started program has written its record, so a single check could see no file or an older one.
bool waitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms)
      return false;
    QThread::msleep(20);
  }
  return true;
}

// The entries' Exec lines, launched as the desktop launches them.
TEST_F(ActionLaunchTest, DesktopEntriesStartTheProgramWithTheSelectedPaths) {
  QByteArray menu;
  ASSERT_FALSE(written(QStringLiteral("tessaly-zones.desktop"), menu).isEmpty());
  // Finds the first Exec= line after the action's group header and cuts it at the newline, e.g.
  // the line ending in " --zone 1 %F" without the line break.
  const auto execOf = [&menu](const QByteArray& action) {
    const qsizetype exec = menu.indexOf("Exec=", menu.indexOf("[Desktop Action " + action + "]"));
    return menu.mid(exec, menu.indexOf('\n', exec) - exec);
  };
  QStringList paths;
  for (const QString& name : names)
    paths << tmp.file(QStringLiteral("files/") + name);

  // Each row wraps one action's Exec line in a minimal application entry, so gio launch expands
  // its %F with the given paths.
  const struct {
    const char* name;
    QByteArray entry;
    QStringList options;
  } rows[] = {
      {"header zone",
       "[Desktop Entry]\nType=Application\nName=T\n" + execOf("zone1") + "\n",
       {QStringLiteral("--zone"), QStringLiteral("1")}},
      {"property report",
       "[Desktop Entry]\nType=Application\nName=T\n" + execOf("zone8") + "\n",
       {QStringLiteral("--zone"), QStringLiteral("8")}},
      {"clean copy",
       "[Desktop Entry]\nType=Application\nName=T\n" + execOf("clean") + "\n",
       {QStringLiteral("--clean")}},
  };
  for (const auto& row : rows) {
    tmp.write(QStringLiteral("entry.desktop"), row.entry);
    QProcess launch;
    launch.start(QStringLiteral("gio"),
                 QStringList{QStringLiteral("launch"), tmp.file(QStringLiteral("entry.desktop"))} +
                     paths);
    ASSERT_TRUE(launch.waitForFinished(10000)) << "gio is needed (scripts/deps)";
    EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    // Here full paths are expected, with no "--" before them, unlike what the scripts pass.
    const QStringList expected = row.options + paths;
    EXPECT_TRUE(waitUntil([&] { return recorded() == expected; }, 5000))
        << row.name << ": " << recorded().join(u'|').toStdString();
    // Deleting the record keeps the next row from matching a leftover file.
    QFile::remove(program + QStringLiteral(".args"));
  }
}

} // namespace
