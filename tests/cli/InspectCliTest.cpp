// `tessaly-cli --inspect`: what a script relies on, its exit status and the
// JSON's fixed names, and the report a person reads.
#include "FinishedProcess.h"
#include "TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// One finished run of the command line. The status stays -1 until inspect sets it from
// finishedStatus, and both output streams are decoded as UTF-8.
struct InspectRun {
  int status = -1;
  QString out;
  QString err;
};

// Runs the command line with --inspect and --config ahead of the caller's arguments, with the
// test's own environment plus the given LANG. It waits up to 120000 ms through finishedStatus and
// only then reads both streams, so they hold everything the process wrote before it ended.
InspectRun inspect(const QStringList& args, const QString& configDir, const QString& lang) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LANG"), lang);
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(TESSALY_CLI),
                QStringList{QStringLiteral("--inspect"), QStringLiteral("--config"), configDir} +
                    args);
  const int status = finishedStatus(process, 120000);
  return {status, QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// A path under the inspect folder of the test data. The name is appended as UTF-8, and nothing
// checks that the file exists.
QString fixture(const char* name) {
  return QStringLiteral(TESSALY_TEST_DATA "/inspect/") + QString::fromUtf8(name);
}

} // namespace

// The config folder also holds the test's own files and has no tessaly.ini, so each row depends
// only on its arguments.
TEST(InspectCli, ExitStatusTellsWhetherAnythingTravels) {
  TempDir config;
  const QString text = config.write(QStringLiteral("notes.txt"), "nothing inside");
  // Five hundred bytes of 0x01 under a .docx name, which cannot open as an Office package and so
  // must count as a file that could not be read.
  const QString damaged = config.write(QStringLiteral("damaged.docx"), QByteArray(500, '\x01'));
  const QString carrying = fixture("carrying.docx");
  // The rows give the statuses a script relies on: 0 when nothing is found, 3 when something is, 1
  // when any file is missing or unreadable (even next to one with findings), and 2 for a usage
  // error such as no path, an unknown option, or --config given as the last word.
  const struct {
    const char* name;
    QStringList args;
    int status;
  } rows[] = {
      {"nothing found", {QStringLiteral("--json"), text}, 0},
      {"something found", {QStringLiteral("--json"), text, carrying}, 3},
      {"found in text form", {carrying}, 3},
      {"damaged file", {QStringLiteral("--json"), carrying, damaged}, 1},
      {"missing file", {QStringLiteral("--json"), config.file(QStringLiteral("gone.docx"))}, 1},
      {"no path", {QStringLiteral("--json")}, 2},
      {"unknown option", {QStringLiteral("--zone"), QStringLiteral("3"), carrying}, 2},
      {"--config without a folder", {carrying, QStringLiteral("--config")}, 2},
  };
  // Every row runs under C.UTF-8, so the statuses do not depend on the host's locale.
  for (const auto& row : rows)
    EXPECT_EQ(inspect(row.args, config.path(), QStringLiteral("C.UTF-8")).status, row.status)
        << row.name;
}

// Category names are the same English words whatever the interface
// language; each finding has every field.
TEST(InspectCli, JsonNamesCategoriesInFixedEnglishWords) {
  TempDir config;
  // Lang=0 together with a Japanese LANG means that any category name following the interface
  // language would show up in this run.
  config.write(QStringLiteral("tessaly.ini"), "[Condition]\nLang=0\n");
  const InspectRun run = inspect({QStringLiteral("--json"), fixture("carrying.odt")}, config.path(),
                                 QStringLiteral("ja_JP.UTF-8"));
  // The fixture carries findings, hence status 3. Standard error is printed when this fails, to
  // show why.
  ASSERT_EQ(run.status, 3) << run.err.toStdString();
  // A top-level array with one object per file. Text that is not JSON yields an empty array, which
  // the size check below catches.
  const QJsonArray files = QJsonDocument::fromJson(run.out.toUtf8()).array();
  ASSERT_EQ(files.size(), 1) << run.out.toStdString();
  EXPECT_EQ(files.at(0)[QStringLiteral("path")].toString(), fixture("carrying.odt"));
  QStringList categories;
  for (const QJsonValue& finding : files.at(0)[QStringLiteral("findings")].toArray()) {
    const QJsonObject object = finding.toObject();
    // Every finding must carry all six keys, whatever its category.
    for (const char* key : {"category", "what", "value", "where", "risk", "count"})
      EXPECT_TRUE(object.contains(QString::fromUtf8(key))) << key;
    categories << object[QStringLiteral("category")].toString();
  }
  // The fixture holds at least one finding of each of these five categories.
  for (const char* category : {"comment", "revision", "hidden", "thumbnail", "property"})
    EXPECT_TRUE(categories.contains(QString::fromUtf8(category))) << category;
  EXPECT_TRUE(categories.contains(QStringLiteral("comment")));
  EXPECT_FALSE(run.out.contains(u"コメント")) << "the risk and what are English";
}

// The text form follows the property report with the findings and their
// summary, in the settings' language.
TEST(InspectCli, TextFormFollowsTheReportWithTheFindings) {
  TempDir config;
  // Lang=1 picks the English texts that the expected heading and summary are written in.
  config.write(QStringLiteral("tessaly.ini"), "[Condition]\nLang=1\n");
  const InspectRun run =
      inspect({fixture("carrying.pptx")}, config.path(), QStringLiteral("C.UTF-8"));
  ASSERT_EQ(run.status, 3) << run.err.toStdString();
  // The file's name opens its property report, and the findings heading must come after it. The 8
  // items are the sum of the counts listed: 3+1+1+1+1+1.
  const qsizetype report = run.out.indexOf(u"carrying.pptx");
  const qsizetype findings = run.out.indexOf(u"Also in the file\n8 items: properties 3, comments "
                                             u"1, people 1, hidden content 1, notes 1, custom "
                                             u"data 1\n");
  EXPECT_GE(report, 0) << run.out.toStdString();
  EXPECT_GT(findings, report) << run.out.toStdString();
  // The text form also gives a finding's value, here the speaker note's words.
  EXPECT_TRUE(run.out.contains(u"Speaker notes: Say the price is negotiable"))
      << run.out.toStdString();
}

// As a new user runs it: no LANG, an empty home with no settings, a name
// that starts with "-" and is not ASCII. The run makes the user's settings
// from the initial ones and reports the file as anywhere else.
TEST(InspectCli, ANewUserWithNoLocaleInspectsAFileOfAnyName) {
  TempDir home;
  TempDir files;
  ASSERT_TRUE(QFile::copy(fixture("carrying.docx"), files.file(QStringLiteral("-表.docx"))));
  QProcess process;
  // An environment with only PATH and HOME set: no LANG and no XDG folders, so the settings end up
  // under HOME's .config.
  QProcessEnvironment env;
  env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
  env.insert(QStringLiteral("HOME"), home.path());
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(files.path());
  // The "--" ends the options, so a name beginning with "-" is read as a path, relative to the
  // working directory set above.
  process.start(QStringLiteral(TESSALY_CLI),
                {QStringLiteral("--inspect"), QStringLiteral("--"), QStringLiteral("-表.docx")});
  ASSERT_EQ(finishedStatus(process, 120000), 3) << process.readAllStandardError().toStdString();
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_TRUE(out.contains(u"-表.docx")) << out.toStdString();
  EXPECT_TRUE(out.contains(u"Commenter C")) << out.toStdString();
  // This settings file can appear in the empty home only if the first run copied it there from the
  // initial settings.
  EXPECT_TRUE(
      QFile::exists(home.file(QStringLiteral(".config/Orvanti/Brisken(x64)/$uHdr_Name.Txt"))))
      << "the first run takes the initial settings";
}
