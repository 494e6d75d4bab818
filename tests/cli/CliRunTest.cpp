#include "OfficeProcesses.h"
#include "TempDir.h"

#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct CliResult {
  int status = -1;
  QString out;
  QString err;
  qint64 pid = 0;
};

// A data folder of its own and a folder of files to work on.
class CliRun : public testing::Test {
protected:
  TempDir config;
  TempDir work;

  void SetUp() override {
    config.write(QStringLiteral("$uHdr_Name.Txt"), "（なし）\r\n「秘」\r\n「社外秘」\r\n");
    config.write(QStringLiteral("$uHdr_Name_ENU.Txt"), "（None）\r\n「秘」\r\n");
  }

  void writeIni(const QByteArray& condition) {
    config.write(QStringLiteral("tessaly.ini"), "[Condition]\n" + condition);
  }

  // With the test's own data folder.
  CliResult run(const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return launch(QStringList{QStringLiteral("--config"), config.path()} + args, env);
  }

  // In the folder of files to work on.
  CliResult launch(const QStringList& args,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TESSALY_CLI), args);
    const qint64 pid = process.processId();
    // An office report starts the office: generous on a busy machine.
    process.waitForFinished(180000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), pid};
  }

  // The office's user installations of the tests, not the user's own.
  static QProcessEnvironment officeEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QStringLiteral(TESSALY_TEST_CACHE));
    return env;
  }
  void copyFixture(const QString& fixture, const QString& name) {
    QFile::copy(qEnvironmentVariable("TESSALY_TEST_DATA") + u'/' + fixture, work.file(name));
  }

  // Every file of the data folder with its content, to see that nothing changed.
  QMap<QString, QByteArray> snapshot() const {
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

  EXPECT_EQ(work.entries(),
            (QStringList{QStringLiteral("plan.txt"), QStringLiteral("「秘」_report.docx")}));
  EXPECT_EQ(snapshot(), before);
}

TEST_F(CliRun, MessagesGoToStandardErrorInTheSettingsLanguage) {
  work.write(QStringLiteral("report.docx"), "new");
  work.write(QStringLiteral("「秘」_report.docx"), "old");

  writeIni("HDCmbBx1=1\nCopy_Flg=1\n");
  CliResult japanese =
      run({QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("report.docx")});
  EXPECT_EQ(japanese.status, 1);
  EXPECT_EQ(japanese.err, QStringLiteral("ヘッダー付けができませんでした[1]\n"));

  writeIni("Lang=1\nHDCmbBx1=1\nCopy_Flg=1\n");
  CliResult english = run({QStringLiteral("--zone"), QStringLiteral("1"),
                           QStringLiteral("report.docx"), QStringLiteral("report.docx")});
  EXPECT_EQ(english.status, 1);
  EXPECT_EQ(english.err, QStringLiteral("Could not add header[1]\n\nCould not add header[1]\n"));
  EXPECT_EQ(work.read(QStringLiteral("「秘」_report.docx")), "old");
}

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

TEST_F(CliRun, ReportFollowsAHeaderRemovalAndAFailedReportEndsWithStatusOne) {
  writeIni("HDCmbBx1=0\nHPrpty_Flg=1\n");
  work.write(QStringLiteral("「秘」_notes.txt"));

  CliResult removed =
      run({QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("「秘」_notes.txt")});
  EXPECT_EQ(removed.status, 0) << removed.err.toStdString();
  EXPECT_TRUE(work.exists(QStringLiteral("notes.txt")));
  EXPECT_TRUE(removed.out.contains(QStringLiteral("ファイル名：notes.txt\n")));

  CliResult missing =
      run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("gone.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.contains(QStringLiteral("ファイル名：gone.txt\n")));
  EXPECT_FALSE(missing.err.isEmpty());
}

TEST_F(CliRun, OpenDocumentReportsComeFromAnOfficeThatEndsWithTheCommand) {
  writeIni("");
  copyFixture(QStringLiteral("office/properties.odt"), QStringLiteral("plan.odt"));
  copyFixture(QStringLiteral("office/properties.ods"), QStringLiteral("book.ods"));
  // A Word 97 document under the newer format's name: read by the office.
  copyFixture(QStringLiteral("ole/office-summary.doc"), QStringLiteral("old.docx"));

  CliResult report = run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("plan.odt"),
                          QStringLiteral("book.ods"), QStringLiteral("old.docx")},
                         officeEnvironment());

  EXPECT_EQ(report.status, 0) << report.err.toStdString();
  EXPECT_TRUE(report.err.isEmpty());
  EXPECT_EQ(report.out.count(QStringLiteral("  タイトル： 「秘」企画書\n")), 3);
  EXPECT_EQ(report.out.count(QStringLiteral("  コンテンツの作成日時： 2024/03/05 09:05:07\n")), 2);
  EXPECT_TRUE(report.out.contains(QStringLiteral("ファイル名：book.ods\n")));
  EXPECT_TRUE(officesOf(report.pid).isEmpty());
}

TEST_F(CliRun, WithoutAnOfficeTheReportStopsAfterItsHeader) {
  writeIni("Lang=1\n");
  copyFixture(QStringLiteral("office/properties.odt"), QStringLiteral("plan.odt"));
  QProcessEnvironment env = officeEnvironment();
  env.insert(QStringLiteral("PATH"), QString());

  CliResult report =
      run({QStringLiteral("--zone"), QStringLiteral("8"), QStringLiteral("plan.odt")}, env);

  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.err,
            QStringLiteral("OpenOffice Writer cannot start\nsoffice is not on the PATH\n"));
  EXPECT_EQ(report.out, QString(49, u'*') + QStringLiteral("\nファイル名：plan.odt\n") +
                            QString(49, u'*') + u'\n');
}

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

  CliResult missingConfig =
      launch({QStringLiteral("--config"), work.file(QStringLiteral("nowhere")),
              QStringLiteral("--zone"), QStringLiteral("1"), QStringLiteral("a.txt")});
  EXPECT_EQ(missingConfig.status, 2);
  EXPECT_TRUE(work.exists(QStringLiteral("a.txt")));
}

} // namespace
