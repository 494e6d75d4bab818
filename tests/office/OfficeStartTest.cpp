/*
 * Checks how the office bridge fails when soffice is missing or misbehaves, and that a real office
 * still starts under awkward file names and locales. PathFor and FakeOffice set the scene: a shell
 * script named soffice in a temporary folder, and a PATH holding only that folder, both undone
 * when they leave scope. readError runs one Writer read through a fresh UnoOfficeBridge and
 * returns either the failure text or the title it read, so each test compares a single string.
 * Most tests first point the office's cache at the build tree with useTestCache.
 */
#include "ClaimedSources.h"
#include "OfficeProcesses.h"
#include "OfficeTestSupport.h"
#include "PropertyReport.h"
#include "QtPrinters.h"
#include "RecordingUserPort.h"
#include "ReportFailure.h"
#include "ReportTestSupport.h"
#include "ReportValues.h"
#include "ScopedEnvironment.h"
#include "TDropSettings.h"
#include "TempDir.h"
#include "UnoOfficeBridge.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sys/stat.h>

// An office that is missing or does not start.
namespace {

// Runs a test with the given PATH, and restores the old one after.
class PathFor {
public:
  // Keeps the current PATH so the destructor can put it back; an empty path leaves no folder to
  // search, so no soffice can be found.
  explicit PathFor(const QString& path)
      : old_(qgetenv("PATH")) {
    qputenv("PATH", path.toLocal8Bit());
  }
  ~PathFor() { qputenv("PATH", old_); }

private:
  QByteArray old_;
};

// With an empty PATH every start fails. Each row pairs a language number with a Writer or Calc
// file name. The header printed before the failure is the same for LangNum 0 and 1, while the
// error text follows LangNum.
TEST(OfficeStartTest, NoOfficeEndsTheRunAfterItsHeaderInEitherLanguage) {
  useTestCache();
  struct Row {
    int langNum;
    const char* name;
    QString message;
  };
  const Row rows[] = {
      {0, "plan.odt",
       QStringLiteral("OpenOffice Writer が起動できません\nsoffice が PATH にありません")},
      {1, "plan.odt", QStringLiteral("OpenOffice Writer cannot start\nsoffice is not on the PATH")},
      {0, "book.ods",
       QStringLiteral("OpenOffice Calc が起動できません\nsoffice が PATH にありません")},
      {1, "book.ods", QStringLiteral("OpenOffice Calc cannot start\nsoffice is not on the PATH")},
  };
  TempDir dir;
  const PathFor emptyPath(QString{});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message.toStdString());
    TDropSettings settings;
    settings.LangNum = row.langNum;
    RecordingUserPort user;
    LineSink sink;
    PropertyReport report(settings, user, sink, FakeReaders().readers());
    // Only the third slot is filled, with a bridge that shares this row's settings and user port,
    // so its error lands in user.errors.
    ClaimedSources sources(settings,
                           {nullptr, nullptr, std::make_unique<UnoOfficeBridge>(settings, user)});
    report.setDocumentSources(&sources);
    const QString file =
        copyOf(QStringLiteral("office/properties.odt"), dir.file(QString::fromLatin1(row.name)));

    // No summary comes back, yet CheckCount still rises to 1: the file is counted even though the
    // run stopped after its header.
    EXPECT_FALSE(report.UpdateFileSummary(file).has_value());

    // The header is a row of 49 asterisks, the file name line and another 49 asterisks, and
    // nothing follows it.
    EXPECT_EQ(sink.lines, QStringList({QString(49, u'*'),
                                       QStringLiteral("ファイル名：") + QString::fromUtf8(row.name),
                                       QString(49, u'*')}));
    EXPECT_EQ(user.errors, QStringList{row.message});
    EXPECT_EQ(report.CheckCount, 1);
  }
}

// Stand-ins for soffice, each a shell script named soffice on the PATH.
class FakeOffice {
public:
  explicit FakeOffice(const QByteArray& body) {
    // The script sets its own PATH because the test PATH holds only the fake folder, so commands
    // such as sleep or touch would otherwise not be found.
    const QString script =
        dir_.write(QStringLiteral("soffice"), "#!/bin/sh\nPATH=/usr/bin:/bin\n" + body + '\n');
    // The owner may read, write and execute it, so the shell can run it by name from PATH.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString folder() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.file(name); }

private:
  TempDir dir_;
};

// LangNum 1 selects the English failure texts. A ReportFailure yields its text; otherwise the
// title read is returned.
QString readError(const QString& fileName, OfficeLimits limits = {}) {
  TDropSettings settings;
  settings.LangNum = 1;
  RecordingUserPort user;
  UnoOfficeBridge bridge(settings, user, limits);
  ReportValues values;
  try {
    bridge.ReadWriterProperties(fileName, values);
  } catch (const ReportFailure& failure) {
    return failure.text();
  }
  return values.TitleStr;
}

TEST(OfficeStartTest, AnOfficeThatDoesNotComeUpIsReportedAndEnded) {
  useTestCache();
  TempDir dir;
  const QString file =
      copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt")));
  // These are the office processes under this test process before any fake starts. After each row
  // the list must be unchanged, so nothing the bridge started is left behind.
  const QList<qint64> before = officesOf(QCoreApplication::applicationPid());
  struct Row {
    const char* script;
    QString reason;
  };
  // The three rows fail in different ways: a plain exit whose code is reported, a crash by signal,
  // and a process that never answers and is reported after the start limit.
  const Row rows[] = {
      {"exit 3", QStringLiteral("soffice ended while starting (exit code 3)")},
      {"kill -SEGV $$", QStringLiteral("soffice crashed while starting")},
      {"while :; do sleep 1; done", QStringLiteral("soffice did not answer within 2 seconds")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    const FakeOffice office(row.script);
    const PathFor path(office.folder());
    OfficeLimits limits;
    // The two-second limit keeps the hanging row short, and the expected reason names that same
    // number.
    limits.start = std::chrono::seconds(2);
    EXPECT_EQ(readError(file, limits),
              QStringLiteral("OpenOffice Writer cannot start\n") + row.reason);
    EXPECT_EQ(officesOf(QCoreApplication::applicationPid()), before);
  }
}

TEST(OfficeStartTest, ALaunchersOwnChildrenEndWithIt) {
  useTestCache();
  TempDir dir;
  const QString file =
      copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt")));
  // A launcher that starts the real work as a child and never answers itself.
  const FakeOffice office("sleep 600 & echo $! > \"$0.child\"\nwhile :; do sleep 1; done");
  const PathFor path(office.folder());
  OfficeLimits limits;
  limits.start = std::chrono::seconds(2);
  EXPECT_EQ(
      readError(file, limits),
      QStringLiteral("OpenOffice Writer cannot start\nsoffice did not answer within 2 seconds"));
  // The script wrote its background child's pid to $0.child, the script's own path plus .child, so
  // the file sits beside soffice in the fake folder.
  QFile childFile(office.file(QStringLiteral("soffice.child")));
  ASSERT_TRUE(childFile.open(QIODevice::ReadOnly));
  const qint64 child = childFile.readAll().trimmed().toLongLong();
  // toLongLong gives 0 for unreadable text, and pid 1 cannot be the child, so this keeps a bad pid
  // away from the check below.
  ASSERT_GT(child, 1);
  // The launcher was ended for not answering, and its background child must be gone as well.
  EXPECT_TRUE(processGone(child));
}

// The document name is Japanese and contains a space. Each row clears LC_CTYPE and sets LC_ALL and
// LANG so that there is no locale, one the machine lacks, or plain C, and the title must still
// come back.
TEST(OfficeStartTest, AJapaneseNameOpensWhateverTheUsersLocale) {
  useTestCache();
  TempDir dir;
  const QString file =
      copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("表 企画.odt")));
  struct Row {
    const char* name;
    const char* lcAll;
    const char* lang;
  };
  const Row rows[] = {
      {"no locale at all", "", ""},
      {"a locale the machine lacks", "", "ja_JP.UTF-8"},
      {"an ASCII one chosen for everything", "C", "C.UTF-8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScopedEnvironment environment;
    environment.set("LC_ALL", QString::fromLatin1(row.lcAll));
    environment.set("LC_CTYPE", QString());
    environment.set("LANG", QString::fromLatin1(row.lang));
    // A new office each time; a busy machine may take long to start one.
    OfficeLimits limits;
    limits.start = std::chrono::minutes(2);
    EXPECT_EQ(readError(file, limits), QStringLiteral("「秘」企画書"));
  }
}

// There is no useTestCache here. Each row points XDG_CACHE_HOME at a fresh folder, so
// tessaly/office-0 under it is the folder under test.
TEST(OfficeStartTest, TheOfficesOwnFolderIsTheUsersAloneBeforeTheOfficeRuns) {
  TempDir dir;
  const QString file =
      copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt")));
  // An office that ends at once: the folder is never left to it.
  const FakeOffice office("exit 3");
  const PathFor path(office.folder());
  for (const bool keptBefore : {false, true}) {
    SCOPED_TRACE(keptBefore ? "left open by an earlier run" : "new");
    TempDir cache;
    ScopedEnvironment environment;
    environment.set("XDG_CACHE_HOME", cache.path());
    const QString kept = cache.file(QStringLiteral("tessaly/office-0"));
    if (keptBefore) {
      // The earlier-run case leaves the folder at 0755, readable by others, to show that an
      // existing folder is narrowed too.
      cache.mkdir(QStringLiteral("tessaly/office-0"));
      ::chmod(QFile::encodeName(kept).constData(), 0755);
    }
    EXPECT_EQ(readError(file),
              QStringLiteral("OpenOffice Writer cannot start\nsoffice ended while starting (exit "
                             "code 3)"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &status), 0);
    // Only the permission bits are compared: 0700, owner only, whether the folder was made new or
    // found at 0755.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
  }
}

TEST(OfficeStartTest, AnOfficeThatAsksForARestartIsStartedAgain) {
  useTestCache();
  TempDir dir;
  const QString file =
      copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt")));
  // The first start ends with the office's "restart me"; the second is the office.
  const FakeOffice office("[ -e \"$0.started\" ] || { touch \"$0.started\"; exit 81; }\n"
                          "exec " TESSALY_OFFICE_PROGRAM_DIR "/soffice.bin \"$@\"");
  const PathFor path(office.folder());
  EXPECT_EQ(readError(file), QStringLiteral("「秘」企画書"));
  // The marker shows the first, failing start really happened.
  EXPECT_TRUE(QFile::exists(office.file(QStringLiteral("soffice.started"))));
}

} // namespace
