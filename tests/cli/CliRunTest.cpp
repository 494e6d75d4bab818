/*
 * End-to-end tests of the command-line program named by TESSALY_CLI. Each test writes settings
 * into a data folder of its own, puts files in a work folder and runs the program there. It then
 * checks the exit status, standard output, standard error and the files left behind. The fixture
 * points XDG_STATE_HOME and XDG_DATA_HOME into a third folder, so the journal and trash stay
 * private, and run() adds --config so the data folder is the test's. Tests that need raw byte
 * arguments, a wrapper program, another environment or a process left running use launch(), RawRun
 * or QProcess directly.
 */
#include "FinishedProcess.h"
#include "OfficeProcesses.h"
#include "PdfWriter.h"
#include "RawProcess.h"
#include "TempDir.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// status is as given by finishedStatus. pid is kept after exit so a test can look for processes
// the command left behind.
struct CliResult {
  int status = -1;
  QString out;
  QString err;
  qint64 pid = 0;
};

// A data folder of its own, a folder of files to work on, and a journal of
// drops and a trash of its own.
class CliRun : public testing::Test {
protected:
  // config is handed to --config, and snapshot() reads it to check that a command writes nothing
  // there.
  TempDir config;
  TempDir work;
  TempDir state;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

  void SetUp() override {
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state.mkdir(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), state.mkdir(QStringLiteral("data")));
    // Header name lists beside the ini, CRLF-terminated: the plain-named one holds three entries
    // and the _ENU one holds two.
    config.write(QStringLiteral("$uHdr_Name.Txt"), "（なし）\r\n「秘」\r\n「社外秘」\r\n");
    config.write(QStringLiteral("$uHdr_Name_ENU.Txt"), "（None）\r\n「秘」\r\n");
  }

  // Replaces the ini with the given lines under [Condition]; an empty argument leaves only the
  // section line.
  void writeIni(const QByteArray& condition) {
    config.write(QStringLiteral("tessaly.ini"), "[Condition]\n" + condition);
  }

  // With the test's own data folder.
  CliResult run(const QStringList& args) {
    return launch(QStringList{QStringLiteral("--config"), config.path()} + args);
  }

  // In the folder of files to work on; wrapper: a program that runs the
  // command line, such as prlimit with its options.
  CliResult launch(const QStringList& args, const QStringList& wrapper = {}) {
    // Output is read only after the process has ended, and is decoded as UTF-8.
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.setProcessEnvironment(environment);
    // Whatever this process ignores, the command line meets every signal as
    // a user's shell would start it.
    process.setChildProcessModifier([] {
      // Ignored signals stay ignored across exec, so without this reset a runner that ignores
      // SIGXFSZ or SIGPIPE would hide whether the program deals with them itself. The
      // file-size-limit test relies on SIGXFSZ keeping its default action here.
      std::signal(SIGXFSZ, SIG_DFL);
      std::signal(SIGPIPE, SIG_DFL);
    });
    // With a wrapper such as prlimit, the wrapper and its options come first and the program path
    // becomes one of its arguments.
    const QStringList command = wrapper + QStringList{QStringLiteral(TESSALY_CLI)} + args;
    process.start(command.first(), command.mid(1));
    // Read while the process still runs, because processId() gives 0 once it has ended.
    const qint64 pid = process.processId();
    // An office report starts the office: generous on a busy machine.
    const int status = finishedStatus(process, 180000);
    return {status, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), pid};
  }

  // The office's user installations of the tests, not the user's own.
  void useTestOffice() {
    // TESSALY_TEST_CACHE becomes XDG_CACHE_HOME for the office processes the command starts.
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QStringLiteral(TESSALY_TEST_CACHE));
  }
  void copyFixture(const QString& fixture, const QString& name) {
    // The copy in work takes the given name, whatever the fixture under TESSALY_TEST_DATA is
    // called.
    QFile::copy(QStringLiteral(TESSALY_TEST_DATA) + u'/' + fixture, work.file(name));
  }

  // Every file of the data folder with its content, to see that nothing changed.
  QMap<QString, QByteArray> snapshot() const {
    // Keys are absolute paths, so a file added, removed or changed anywhere below config makes two
    // snapshots differ.
    QMap<QString, QByteArray> files;
    QDirIterator it(config.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      files.insert(path, f.readAll());
    }
    return files;
  }
};

// Zone 2 adds 「秘」_ to report.docx, given as a relative path. Zone 3 strips 「社外秘」- from the plan
// file, given as an absolute path. The data folder must stay byte for byte as it was.
TEST_F(CliRun, AddsAndRemovesHeadersAndLeavesTheDataFolderAlone) {
  writeIni("HDCmbBx2=1\nHDCmbBx3=0\n");
  work.write(QStringLiteral("report.docx"));
  work.write(QStringLiteral("「社外秘」-plan.txt"));
  const auto before = snapshot();

  CliResult add =
      run({QStringLiteral("--zone"), QStringLiteral("2"), QStringLiteral("report.docx")});
  EXPECT_EQ(add.status, 0) << add.err.toStdString();
  EXPECT_TRUE(add.err.isEmpty());

  CliResult remove = run({QStringLiteral("--zone"), QStringLiteral("3"),
                          work.file(QStringLiteral("「社外秘」-plan.txt"))});
  EXPECT_EQ(remove.status, 0) << remove.err.toStdString();

  // entries() lists "plan.txt" first because it sorts before a name starting with 「.
  EXPECT_EQ(work.entries(),
            (QStringList{QStringLiteral("plan.txt"), QStringLiteral("「秘」_report.docx")}));
  EXPECT_EQ(snapshot(), before);
}

// The target 「秘」_report.docx already exists, so adding the header fails and the existing file is
// not overwritten.
TEST_F(CliRun, MessagesGoToStandardErrorInTheSettingsLanguage) {
  work.write(QStringLiteral("report.docx"), "new");
  work.write(QStringLiteral("「秘」_report.docx"), "old");

  writeIni("HDCmbBx1=1\nCopy_Flg=1\n");
  CliResult japanese =
      run({QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("report.docx")});
  EXPECT_EQ(japanese.status, 1);
  // Without Lang the message is in Japanese, with the [1] suffix and one line per failed path.
  EXPECT_EQ(japanese.err, QStringLiteral("ヘッダー付けができませんでした[1]\n"));

  writeIni("Lang=1\nHDCmbBx1=1\nCopy_Flg=1\n");
  CliResult english = run({QStringLiteral("--zone"), QStringLiteral("1"),
                           QStringLiteral("report.docx"), QStringLiteral("report.docx")});
  EXPECT_EQ(english.status, 1);
  // Two failed paths give two messages separated by a blank line.
  EXPECT_EQ(english.err, QStringLiteral("Could not add header[1]\n\nCould not add header[1]\n"));
  EXPECT_EQ(work.read(QStringLiteral("「秘」_report.docx")), "old");
}

TEST_F(CliRun, TheDesktopProgramsLanguageChoiceHoldsForTheUsersSettings) {
  // The user chose English in the desktop program; the ini file still says 0.
  TempDir home;
  // A user settings folder under XDG_CONFIG_HOME, holding the header lists copied from config and
  // an ini with Lang=0.
  const QString data = home.mkdir(QStringLiteral("Orvanti/Brisken(x64)"));
  for (const QString& name : config.entries())
    QFile::copy(config.file(name), data + u'/' + name);
  home.write(QStringLiteral("Orvanti/Brisken(x64)/tessaly.ini"),
             "[Condition]\nLang=0\nHDCmbBx1=1\nCopy_Flg=1\n");
  const QString desktop =
      QFileInfo(QStringLiteral(TESSALY_CLI)).dir().filePath(QStringLiteral("tessaly"));
  // Maps the path of the desktop program, the file tessaly beside the command line, to ENU. The
  // expected English message shows this choice wins over the ini's Lang.
  home.write(QStringLiteral("Orvanti/Locales.json"), "{\"" + desktop.toUtf8() + "\": \"ENU\"}");
  work.write(QStringLiteral("report.docx"), "new");
  work.write(QStringLiteral("「秘」_report.docx"), "old");

  QProcess process;
  QProcessEnvironment env = environment;
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(work.path());
  // No --config here, so the command must find the user's settings through XDG_CONFIG_HOME.
  process.start(QStringLiteral(TESSALY_CLI),
                {QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("report.docx")});
  ASSERT_TRUE(process.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
            QStringLiteral("Could not add header[1]\n"));
}

// --now fixes the date: 2023-12-15 gives the footer _231215 added by zone 9. Zone 7 removes the
// _230101 footer of the other file and leaves "plan_.docx".
TEST_F(CliRun, FooterZonesUseTheGivenDate) {
  writeIni("FTCmbBx1=5\nFStr_Num=0\nFTCmbBx2=_yymmdd\n");
  work.write(QStringLiteral("report.docx"));
  work.write(QStringLiteral("plan_230101.docx"));
  const QStringList now{QStringLiteral("--now"), QStringLiteral("2023-12-15T14:05:09")};

  CliResult added = run(QStringList{QStringLiteral("--zone"), QStringLiteral("9")} + now +
                        QStringList{QStringLiteral("report.docx")});
  EXPECT_EQ(added.status, 0) << added.err.toStdString();
  CliResult deleted =
      run({QStringLiteral("--zone"), QStringLiteral("7"), QStringLiteral("plan_230101.docx")});
  EXPECT_EQ(deleted.status, 0) << deleted.err.toStdString();

  EXPECT_EQ(work.entries(),
            (QStringList{QStringLiteral("plan_.docx"), QStringLiteral("report_231215.docx")}));
}

// Files below the entries of the folder other than the one named.
int filesBesides(const QString& folder, const QString& skipped) {
  // Counts regular files, hidden ones included and at any depth, in every entry of folder except
  // skipped. The test uses it to track how far the copy beside Data has got.
  int count = 0;
  for (const QString& name :
       QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (name == skipped)
      continue;
    QDirIterator it(folder + u'/' + name, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      it.next();
      ++count;
    }
  }
  return count;
}

// 4000 files of 4096 bytes spread over 40 subfolders (i / 100 gives 0 to 39) make a copy slow
// enough to be caught halfway.
TEST_F(CliRun, AFolderBackupKilledHalfWayLeavesNothingUnderTheBackupsName) {
  writeIni("FTCmbBx1=5\nFStr_Num=0\nFTCmbBx2=_yymmdd\nFCopy_Flg=1\nMAGNIFICATION=1000\n");
  constexpr int kFiles = 4000;
  for (int i = 0; i < kFiles; ++i)
    work.write(QStringLiteral("Data/%1/f%2").arg(i / 100).arg(i), QByteArray(4096, 'x'));

  QProcess process;
  process.setWorkingDirectory(work.path());
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TESSALY_CLI),
                {QStringLiteral("--config"), config.path(), QStringLiteral("--zone"),
                 QStringLiteral("9"), QStringLiteral("--now"),
                 QStringLiteral("2023-12-15T14:05:09"), QStringLiteral("Data")});
  ASSERT_TRUE(process.waitForStarted(20000));
  int copied = 0;
  // Polls every 2 ms until 400 files, a tenth of the total, are copied or the command ends. copied
  // keeps the last count for the failure message.
  while (process.state() == QProcess::Running &&
         (copied = filesBesides(work.path(), QStringLiteral("Data"))) < kFiles / 10)
    QThread::msleep(2);
  // Still running at that point, the command is killed with SIGKILL. It gets no chance to clean
  // up, so the folder shows what the program leaves while copying.
  ASSERT_EQ(process.state(), QProcess::Running)
      << "the backup ended before it could be cut short; copied " << copied;
  ::kill(pid_t(process.processId()), SIGKILL);
  process.waitForFinished(20000);
  ASSERT_LT(filesBesides(work.path(), QStringLiteral("Data")), kFiles) << "the copy was complete";

  // The unfinished copy stays, hidden; nothing passes for a backup.
  const QStringList entries = work.entries();
  // Exactly two entries: the partial copy, hidden by a leading dot and so sorted before Data, and
  // Data itself.
  ASSERT_EQ(entries.size(), 2) << entries.join(u' ').toStdString();
  EXPECT_EQ(entries.filter(QStringLiteral("Data_231215")), QStringList());
  EXPECT_TRUE(entries[0].startsWith(u'.')) << entries[0].toStdString();
  EXPECT_EQ(entries[1], QStringLiteral("Data"));
}

// Zone 8 writes a property report to standard output even with an empty [Condition]. A text file
// yields its name, a line saying detailed properties cannot be obtained, and the file section.
TEST_F(CliRun, PropertyReportGoesToStandardOutput) {
  writeIni("");
  work.write(QStringLiteral("notes.txt"), "plain text");

  CliResult report =
      run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("notes.txt")});
  EXPECT_EQ(report.status, 0) << report.err.toStdString();
  EXPECT_TRUE(report.out.contains(QStringLiteral("ファイル名：notes.txt\n")));
  EXPECT_TRUE(report.out.contains(QStringLiteral("詳細プロパティが取得できません\n")));
  EXPECT_TRUE(report.out.contains(QStringLiteral("【ファイル】\n")));
  EXPECT_TRUE(report.err.isEmpty());
}

TEST_F(CliRun, PdfPropertiesInBothLanguages) {
  using PdfWriter::text;
  // A PDF built from these info entries: a full-width title, an author, creator and producer, and
  // a creation date with a +09'00' offset.
  work.write(QStringLiteral("plan.pdf"),
             PdfWriter::document({{"Title", text(u"ＡＢＣ１２３"_qs)},
                                  {"Author", text(u"Ann Lee"_qs)},
                                  {"Creator", text(u"Word"_qs)},
                                  {"Producer", text(u"Acrobat"_qs)},
                                  {"CreationDate", "(D:20240305090507+09'00')"}}));
  struct Row {
    QByteArray ini;
    QString block;
  };
  // Each block follows the file name and a line of 49 asterisks. The full-width title prints as
  // ABC123, creator and producer join as Word/Acrobat, the version is PDF-1.7 and the creation
  // date prints as 2024/03/05 09:05:07. Fields the PDF lacks stay empty.
  const Row rows[] = {
      {"",
       u"【説明】\n  タイトル： ABC123\n  表題： \n  タグ： \n  分類項目： \n  コメント： \n"
       u"【元の場所】\n  作成者： Ann Lee\n  前回保存者： \n  改訂番号： \n"
       u"  バージョン番号： PDF-1.7\n  プログラム名： Word/Acrobat\n  会社： \n  マネージャ： \n"
       u"  コンテンツの作成日時： 2024/03/05 09:05:07\n  前回の保存日時： \n\n【ファイル】\n"_qs},
      {"Lang=1\n",
       u"【Explanation】\n  Title： ABC123\n  Subject： \n  Tag： \n  Classification： \n"
       u"  Comment： \n【Original location】\n  Author： Ann Lee\n  Last saved by： \n"
       u"  Revision number： \n  Version number： PDF-1.7\n  Program name： Word/Acrobat\n"
       u"  Company： \n  Manager： \n  Content creation date & time： 2024/03/05 09:05:07\n"
       u"  Last save date & time： \n\n【File】\n"_qs},
  };
  for (const Row& row : rows) {
    writeIni(row.ini);
    CliResult report =
        run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("plan.pdf")});
    EXPECT_EQ(report.status, 0) << report.err.toStdString();
    EXPECT_TRUE(
        report.out.contains(u"ファイル名：plan.pdf\n"_qs + QString(49, u'*') + u'\n' + row.block))
        << report.out.toStdString();
  }
}

// Status 1, the reason and the path on standard error, and no property block.
TEST_F(CliRun, UnreadablePdfEndsItsReportWithTheReason) {
  writeIni("Lang=1\n");
  work.write(QStringLiteral("scan.pdf"), "not a PDF at all");

  CliResult report =
      run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("scan.pdf")});
  EXPECT_EQ(report.status, 1);
  EXPECT_TRUE(report.err.startsWith(u"Could not read the properties\n"_qs +
                                    work.file(QStringLiteral("scan.pdf")) + u'\n'))
      << report.err.toStdString();
  EXPECT_FALSE(report.out.contains(u"【Explanation】"_qs));
}

TEST_F(CliRun, ReportFollowsAHeaderRemovalAndAFailedReportEndsWithStatusOne) {
  // With these settings, a zone 1 drop strips 「秘」_ and then reports on the file under its new
  // name.
  writeIni("HDCmbBx1=0\nHPrpty_Flg=1\n");
  work.write(QStringLiteral("「秘」_notes.txt"));

  CliResult removed =
      run({QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("「秘」_notes.txt")});
  EXPECT_EQ(removed.status, 0) << removed.err.toStdString();
  EXPECT_TRUE(work.exists(QStringLiteral("notes.txt")));
  EXPECT_TRUE(removed.out.contains(QStringLiteral("ファイル名：notes.txt\n")));

  // A missing file still gets the file-name part of its report, then status 1 and a reason on
  // standard error.
  CliResult missing =
      run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("gone.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.contains(QStringLiteral("ファイル名：gone.txt\n")));
  EXPECT_FALSE(missing.err.isEmpty());
}

// Three files read through the office. The title appears in all three reports, the creation date
// to the second in two of them, and to the minute only in the rich-text one.
TEST_F(CliRun, OpenDocumentReportsComeFromAnOfficeThatEndsWithTheCommand) {
  writeIni("");
  copyFixture(QStringLiteral("office/properties.odt"), QStringLiteral("plan.odt"));
  copyFixture(QStringLiteral("office/properties.ods"), QStringLiteral("book.ods"));
  // Rich text under the word processor's name: the stand-in cannot open it, the office can.
  copyFixture(QStringLiteral("office/properties.rtf"), QStringLiteral("rich.doc"));

  useTestOffice();
  CliResult report = run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("plan.odt"),
                          QStringLiteral("book.ods"), QStringLiteral("rich.doc")});

  EXPECT_EQ(report.status, 0) << report.err.toStdString();
  EXPECT_TRUE(report.err.isEmpty());
  EXPECT_EQ(report.out.count(QStringLiteral("  タイトル： 「秘」企画書\n")), 3);
  EXPECT_EQ(report.out.count(QStringLiteral("  コンテンツの作成日時： 2024/03/05 09:05:07\n")), 2);
  // Rich text keeps its times to the minute.
  EXPECT_EQ(report.out.count(QStringLiteral("  コンテンツの作成日時： 2024/03/05 09:05:00\n")), 1);
  EXPECT_TRUE(report.out.contains(QStringLiteral("ファイル名：book.ods\n")));
  // After the command has ended, officesOf finds nothing for its pid.
  EXPECT_TRUE(officesOf(report.pid).isEmpty());
}

TEST_F(CliRun, WithoutAnOfficeTheReportStopsAfterItsHeader) {
  writeIni("Lang=1\n");
  copyFixture(QStringLiteral("office/properties.odt"), QStringLiteral("plan.odt"));
  useTestOffice();
  // With an empty PATH, soffice cannot be found.
  environment.insert(QStringLiteral("PATH"), QString());

  CliResult report =
      run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("plan.odt")});

  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.err,
            QStringLiteral("OpenOffice Writer cannot start\nsoffice is not on the PATH\n"));
  // Only the report's header is written: the file name between two lines of 49 asterisks.
  EXPECT_EQ(report.out, QString(49, u'*') + QStringLiteral("\nファイル名：plan.odt\n") +
                            QString(49, u'*') + u'\n');
}

TEST_F(CliRun, DropsAreKeptInTheHistoryAndUndoneNewestFirst) {
  writeIni("Lang=1\nHDCmbBx1=1\nFCopy_Flg=1\nFTCmbBx1=5\nFStr_Num=0\nFTCmbBx2=_yymmdd\n");
  work.write(QStringLiteral("a.txt"), "alpha");
  work.write(QStringLiteral("b.txt"), "beta");
  const QString renamed = work.file(QStringLiteral("「秘」_a.txt"));
  const QString copy = work.file(QStringLiteral("「秘」_a_231215.txt"));
  ASSERT_EQ(run({QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("a.txt"),
                 QStringLiteral("b.txt")})
                .status,
            0);
  ASSERT_EQ(run({QStringLiteral("--zone"), QStringLiteral("9"), QStringLiteral("--now"),
                 QStringLiteral("2023-12-15T14:05:09"), renamed})
                .status,
            0);

  const CliResult text = run({QStringLiteral("--history")});
  EXPECT_EQ(text.status, 0) << text.err.toStdString();
  const QStringList lines = text.out.split(u'\n');
  // Newest first, with one line per drop and one per step: #2, its copy, #1, two renames, and the
  // empty text after the last newline make six.
  ASSERT_EQ(lines.size(), 6) << text.out.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("#2  "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("  zone 9  command line  「秘」_a.txt")));
  EXPECT_EQ(lines[1], QStringLiteral("  Copy: %1 → %2").arg(renamed, copy));
  // A drop of several paths is summed up by its first name and how many more there are.
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral("  zone 1  command line  a.txt and 1 more")));
  EXPECT_EQ(lines[3],
            QStringLiteral("  Rename: %1 → %2").arg(work.file(QStringLiteral("a.txt")), renamed));

  // Without a number, undo takes the newest drop not yet undone. The copy goes to the trash under
  // XDG_DATA_HOME instead of being deleted.
  const CliResult first = run({QStringLiteral("--undo")});
  EXPECT_EQ(first.status, 0) << first.err.toStdString();
  EXPECT_EQ(first.out, QStringLiteral("Drop #2 (「秘」_a.txt) undone (1 step).\n"));
  EXPECT_EQ(state.read(QStringLiteral("data/Trash/files/「秘」_a_231215.txt")), "alpha");

  const struct {
    QStringList args;
    int status;
    QString err;
  } refusals[] = {
      {{QStringLiteral("--undo"), QStringLiteral("2")},
       1,
       QStringLiteral("Drop #2 has already been undone.\n")},
      {{QStringLiteral("--undo"), QStringLiteral("9")},
       1,
       QStringLiteral("Drop #9 is not in the history.\n")},
  };
  for (const auto& refusal : refusals) {
    const CliResult refused = run(refusal.args);
    EXPECT_EQ(refused.status, refusal.status);
    EXPECT_EQ(refused.err, refusal.err);
  }
  // Drop #1 can still be undone by number after #2, which reverses both renames.
  EXPECT_EQ(run({QStringLiteral("--undo"), QStringLiteral("1")}).status, 0);
  EXPECT_EQ(work.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
  EXPECT_EQ(work.read(QStringLiteral("a.txt")), "alpha");
  // With every drop undone, undo finds nothing and fails with status 1.
  const CliResult none = run({QStringLiteral("--undo")});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, QStringLiteral("There is no drop to undo.\n"));

  const CliResult json = run({QStringLiteral("--history"), QStringLiteral("--json")});
  EXPECT_EQ(json.status, 0) << json.err.toStdString();
  QJsonParseError error;
  const QJsonArray drops = QJsonDocument::fromJson(json.out.toUtf8(), &error).array();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
  ASSERT_EQ(drops.size(), 2);
  // drops[0] is #2, now marked undone, with a valid undo time and an outcome per step. drops[1] is
  // #1, with two steps and a time no later than #2's.
  const QJsonObject backup = drops[0].toObject();
  EXPECT_EQ(backup[QStringLiteral("id")].toInt(), 2);
  EXPECT_EQ(backup[QStringLiteral("zone")].toInt(), 9);
  EXPECT_EQ(backup[QStringLiteral("source")].toString(), QStringLiteral("command_line"));
  EXPECT_EQ(backup[QStringLiteral("items")].toInt(), 1);
  EXPECT_TRUE(QDateTime::fromString(backup[QStringLiteral("undone")].toString(), Qt::ISODateWithMs)
                  .isValid());
  EXPECT_EQ(backup[QStringLiteral("undo_state")].toString(), QStringLiteral("undone"));
  const QJsonObject step = backup[QStringLiteral("steps")].toArray().at(0).toObject();
  EXPECT_EQ(step[QStringLiteral("kind")].toString(), QStringLiteral("copy"));
  EXPECT_EQ(step[QStringLiteral("from")].toString(), renamed);
  EXPECT_EQ(step[QStringLiteral("to")].toString(), copy);
  EXPECT_EQ(step[QStringLiteral("undo")][QStringLiteral("outcome")].toString(),
            QStringLiteral("undone"));
  const QJsonObject headers = drops[1].toObject();
  EXPECT_EQ(headers[QStringLiteral("steps")].toArray().size(), 2);
  EXPECT_LE(QDateTime::fromString(headers[QStringLiteral("time")].toString(), Qt::ISODateWithMs),
            QDateTime::fromString(backup[QStringLiteral("time")].toString(), Qt::ISODateWithMs));

  // An empty ini brings Japanese labels to the text listing.
  writeIni("");
  const CliResult japanese = run({QStringLiteral("--history")});
  EXPECT_TRUE(japanese.out.contains(QStringLiteral("  ゾーン 9  コマンドライン  「秘」_a.txt  （")))
      << japanese.out.toStdString();
}

// XDG_STATE_HOME names a regular file, so the journal folder under it cannot be made. The drop
// still renames a.txt and warns exactly once, while --history fails.
TEST_F(CliRun, AJournalThatCannotBeWrittenIsNamedOnceAndTheDropGoesOn) {
  writeIni("Lang=1\nHDCmbBx1=1\n");
  work.write(QStringLiteral("a.txt"));
  // A file where the journal's folder would be: refused even to root.
  state.write(QStringLiteral("blocked"));
  environment.insert(QStringLiteral("XDG_STATE_HOME"), state.file(QStringLiteral("blocked")));

  const CliResult drop =
      run({QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("a.txt")});
  EXPECT_EQ(drop.status, 0);
  EXPECT_TRUE(work.exists(QStringLiteral("「秘」_a.txt")));
  EXPECT_EQ(drop.err.count(QStringLiteral("Drops cannot be recorded in the history")), 1)
      << drop.err.toStdString();
  EXPECT_EQ(run({QStringLiteral("--history")}).status, 1);
}

// Status 2 marks a usage error in three cases: zone 4, which these settings leave without a
// choice; zone 12; and a --config folder that does not exist. The file must stay untouched.
TEST_F(CliRun, UsageErrorsEndWithStatusTwo) {
  writeIni("HDCmbBx1=1\n");
  work.write(QStringLiteral("a.txt"));

  CliResult noChoice =
      run({QStringLiteral("--zone"), QStringLiteral("4"), QStringLiteral("a.txt")});
  EXPECT_EQ(noChoice.status, 2);
  EXPECT_TRUE(noChoice.err.contains(QStringLiteral("zone 4")));

  CliResult badZone =
      run({QStringLiteral("--zone"), QStringLiteral("12"), QStringLiteral("a.txt")});
  EXPECT_EQ(badZone.status, 2);

  // launch() rather than run(), so that the only --config given is the missing folder.
  CliResult missingConfig =
      launch({QStringLiteral("--config"), work.file(QStringLiteral("nowhere")),
              QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("a.txt")});
  EXPECT_EQ(missingConfig.status, 2);
  EXPECT_TRUE(work.exists(QStringLiteral("a.txt")));
}

// Read as UTF-8 with a replacement character, such a name would match
// another file that is really there: it is left alone and named, the other
// paths are handled.
TEST_F(CliRun, APathThatIsNotUtf8IsLeftAloneAndTheOthersAreHandled) {
  writeIni("HDCmbBx1=1\n");
  work.write(QStringLiteral("a.txt"));
  // The look-alike: the name that decoding b\xFF.txt with a replacement character would produce.
  work.write(QStringLiteral("b\uFFFD.txt"));
  const std::string undecodable = "b\xFF.txt";
  const std::string undecodablePath = work.path().toStdString() + '/' + undecodable;
  // Made with open() on the raw bytes, since the name is not valid UTF-8; O_EXCL fails if the file
  // already exists.
  const int fd = ::open(undecodablePath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);

  const RawRun drop = RawRun::of(
      TESSALY_CLI, {"--config", config.path().toStdString(), "--zone", "1", "a.txt", undecodable},
      work.path().toStdString());
  EXPECT_EQ(drop.status, 1);
  // The byte 0xFF is shown as %FF. a.txt is still renamed, and status 1 reports the skipped path.
  EXPECT_EQ(drop.err, "名前が UTF-8 ではないため、次の項目は処理しませんでした。\nb%FF.txt\n");
  EXPECT_EQ(work.entries(),
            (QStringList{QStringLiteral("b\uFFFD.txt"), QStringLiteral("「秘」_a.txt")}));
  EXPECT_EQ(::access(undecodablePath.c_str(), F_OK), 0) << "left as it was";

  // The inspection too names it and reads the others, never the look-alike.
  const RawRun inspection = RawRun::of(
      TESSALY_CLI,
      {"--inspect", "--config", config.path().toStdString(), undecodable, "「秘」_a.txt"},
      work.path().toStdString());
  // In inspection mode the same rule holds: the undecodable path is named and skipped, and the
  // other is read.
  EXPECT_EQ(inspection.status, 1);
  EXPECT_EQ(inspection.err,
            "名前が UTF-8 ではないため、次の項目は処理しませんでした。\nb%FF.txt\n");

  // Anywhere but in a path's place such an argument is a usage error.
  const RawRun option = RawRun::of(
      TESSALY_CLI, {"--config", config.path().toStdString(), "--zone", "1", "-" + undecodable},
      work.path().toStdString());
  EXPECT_EQ(option.status, 2);
  // Arguments are counted after the program name: --config, its folder, --zone and 1 come first,
  // so the bad one is number 5.
  EXPECT_NE(option.err.find("argument 5 is not valid UTF-8 (-b%FF.txt)"), std::string::npos)
      << option.err;
  ::unlink(undecodablePath.c_str());
}

// Under a file size limit a backup that cannot be written is reported like
// any failed copy; the command line is not killed on the way.
TEST_F(CliRun, AFileSizeLimitFailsTheBackupWithAMessage) {
  writeIni("Lang=1\nFCopy_Flg=1\nFTCmbBx1=5\nFStr_Num=0\nFTCmbBx2=_yymmdd\n");
  // 2,000,000 bytes against the 1,000,000-byte file size limit that prlimit sets for the command.
  work.write(QStringLiteral("big.bin"), QByteArray(2'000'000, 'x'));
  const CliResult backup = launch(
      {QStringLiteral("--config"), config.path(), QStringLiteral("--zone"), QStringLiteral("9"),
       QStringLiteral("--now"), QStringLiteral("2023-12-15T14:05:09"), QStringLiteral("big.bin")},
      {QStringLiteral("prlimit"), QStringLiteral("--fsize=1000000")});
  EXPECT_EQ(backup.status, 1) << backup.err.toStdString();
  EXPECT_EQ(backup.err, QStringLiteral("Could not process footer[1]\n"));
  // No partial backup is left, and the original is whole.
  EXPECT_EQ(work.entries(), QStringList{QStringLiteral("big.bin")});
  EXPECT_EQ(work.read(QStringLiteral("big.bin")).size(), 2'000'000);
}

// The Office documents of tests/data/office, written by a real office, in
// a fixed zone nine hours east of UTC.
TEST_F(CliRun, ReportsOfficeDocumentsInBothLanguagesWithTheLocaleDates) {
  const QString data = QStringLiteral(TESSALY_TEST_DATA) + QStringLiteral("/office/");
  const QStringList forms{QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("xlsm"),
                          QStringLiteral("docx"), QStringLiteral("doc"), QStringLiteral("docm"),
                          QStringLiteral("pptx"), QStringLiteral("pptm")};
  QStringList files;
  for (const QString& form : forms) {
    files << QStringLiteral("sample.") + form.toUpper();
    QFile::copy(data + QStringLiteral("sample.") + form, work.file(files.last()));
  }
  // The POSIX TZ string JST-9 fixes the local zone the dates are printed in.
  environment.insert(QStringLiteral("TZ"), QStringLiteral("JST-9"));
  struct Language {
    QByteArray ini;
    QString locale;
    QStringList docxBlock;
  };
  // For each language: the ini, the locale for LC_ALL and the expected docx block. Dates follow
  // the locale's short format, 2024/03/05 9:05 in Japanese and 3/5/24 9:05 AM in English.
  const Language languages[] = {
      {"",
       QStringLiteral("ja_JP.UTF-8"),
       {QStringLiteral("【説明】"), QStringLiteral("  タイトル： 「秘」企画書"),
        QStringLiteral("  表題： 新製品の計画"), QStringLiteral("  タグ： kw1"),
        QStringLiteral("  分類項目： "), QStringLiteral("  コメント： Comment C"),
        QStringLiteral("【元の場所】"), QStringLiteral("  作成者： 山田 太郎"),
        QStringLiteral("  前回保存者： Saver B"), QStringLiteral("  改訂番号： 7"),
        QStringLiteral("  バージョン番号： "), QStringLiteral("  プログラム名： LibreOffice/"),
        QStringLiteral("  会社： 株式会社サンプル"), QStringLiteral("  マネージャ： Manager M"),
        QStringLiteral("  コンテンツの作成日時： 2024/03/05 9:05"),
        QStringLiteral("  前回の保存日時： 2024/03/06 19:20")}},
      {"Lang=1\n",
       QStringLiteral("en_US.UTF-8"),
       {QStringLiteral("【Explanation】"), QStringLiteral("  Title： 「秘」企画書"),
        QStringLiteral("  Subject： 新製品の計画"), QStringLiteral("  Tag： kw1"),
        QStringLiteral("  Classification： "), QStringLiteral("  Comment： Comment C"),
        QStringLiteral("【Original location】"), QStringLiteral("  Author： 山田 太郎"),
        QStringLiteral("  Last saved by： Saver B"), QStringLiteral("  Revision number： 7"),
        QStringLiteral("  Version number： "), QStringLiteral("  Program name： LibreOffice/"),
        QStringLiteral("  Company： 株式会社サンプル"), QStringLiteral("  Manager： Manager M"),
        QStringLiteral("  Content creation date & time： 3/5/24 9:05 AM"),
        QStringLiteral("  Last save date & time： 3/6/24 7:20 PM")}},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(language.locale.toStdString());
    writeIni(language.ini);
    environment.insert(QStringLiteral("LC_ALL"), language.locale);
    const CliResult report =
        run(QStringList{QStringLiteral("--zone"), QStringLiteral("8")} + files);
    EXPECT_EQ(report.status, 0) << report.err.toStdString();
    EXPECT_TRUE(report.err.isEmpty());

    const QStringList lines = report.out.split(u'\n');
    for (const QString& file : files) {
      // Each report starts with the name line, then asterisks, then the block. So start + 3 holds
      // the title, docxBlock[1], and start + 17 the last save date, docxBlock[15].
      const qsizetype start = lines.indexOf(QStringLiteral("ファイル名：") + file);
      ASSERT_GE(start, 0) << file.toStdString();
      EXPECT_EQ(lines[start + 3], language.docxBlock[1]) << file.toStdString();
      EXPECT_EQ(lines[start + 17], language.docxBlock[15]) << file.toStdString();
    }
    const qsizetype docx = lines.indexOf(QStringLiteral("ファイル名：sample.DOCX"));
    // Only the docx report is checked line by line, by prefix, from its section heading at docx +
    // 2.
    for (int i = 0; i < language.docxBlock.size(); ++i)
      EXPECT_TRUE(lines[docx + 2 + i].startsWith(language.docxBlock[i])) << i;
  }
}

// An unreadable presentation still gets its header as the last output, and the command ends with
// status 1.
TEST_F(CliRun, APresentationThatCannotBeReadEndsItsReportWithStatusOne) {
  writeIni("Lang=1\n");
  work.write(QStringLiteral("slides.pptx"), "not a presentation");

  const CliResult report =
      run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("slides.pptx")});
  EXPECT_EQ(report.status, 1);
  EXPECT_TRUE(
      report.out.endsWith(QStringLiteral("ファイル名：slides.pptx\n") + QString(49, u'*') + u'\n'));
  EXPECT_TRUE(report.err.startsWith(QStringLiteral("Could not read the properties\n")))
      << report.err.toStdString();
  EXPECT_FALSE(report.out.contains(QStringLiteral("【Explanation】")));
}

} // namespace
