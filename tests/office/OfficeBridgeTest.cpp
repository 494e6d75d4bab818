#include "ClaimedSources.h"
#include "OfficeProcesses.h"
#include "OfficeTestSupport.h"
#include "PropertyReport.h"
#include "QtPrinters.h"
#include "RecordingUserPort.h"
#include "ReportTestSupport.h"
#include "TDropSettings.h"
#include "TempDir.h"
#include "UnoOfficeBridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <unistd.h>

#include <signal.h>

// Reports through the real office. One office, started by the first test
// that needs it, serves every test of this file.
namespace {

class SharedOffice : public ::testing::Environment {
public:
  static UnoOfficeBridge& bridge() { return *bridge_; }

  void SetUp() override {
    useTestCache();
    bridge_ = std::make_unique<UnoOfficeBridge>(settings_, user_);
  }
  void TearDown() override { bridge_.reset(); }

private:
  TDropSettings settings_;
  RecordingUserPort user_;
  static inline std::unique_ptr<UnoOfficeBridge> bridge_;
};

const auto* const kSharedOffice = ::testing::AddGlobalTestEnvironment(new SharedOffice);

class OfficeBridgeTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  LineSink sink;
  UnopenedStandIn* standIn = nullptr;
  std::unique_ptr<ClaimedSources> sources;
  PropertyReport report{settings, user, sink, FakeReaders().readers()};

  void SetUp() override {
    auto office = std::make_unique<UnopenedStandIn>();
    standIn = office.get();
    sources = std::make_unique<ClaimedSources>(
        settings,
        ClaimedSources::Readers{nullptr, std::move(office),
                                std::make_unique<BorrowedBridge>(SharedOffice::bridge())});
    report.setDocumentSources(sources.get());
  }

  QString copy(const QString& fixture, const QString& name) {
    return copyOf(fixture, dir.file(name));
  }
  // The report lines of the one run so far that are not file times.
  QStringList linesBeforeFileBlock() const {
    return sink.lines.mid(0, sink.lines.indexOf(QStringLiteral("【ファイル】")));
  }
  static qint64 self() { return QCoreApplication::applicationPid(); }
};

QStringList propertyBlock(const QString& statistics) {
  return {
      QStringLiteral("【説明】"),
      QStringLiteral("  タイトル： 「秘」企画書"),
      QStringLiteral("  表題： Subject S"),
      QStringLiteral("  タグ： a,b,c"),
      QStringLiteral("  分類項目： ") + statistics,
      QStringLiteral("  コメント： Comment C"),
      QStringLiteral("【元の場所】"),
      QStringLiteral("  作成者： Author A"),
      QStringLiteral("  前回保存者： Saver B"),
      QStringLiteral("  改訂番号： 7"),
      QStringLiteral("  バージョン番号： "),
      QStringLiteral("  プログラム名： LibreOffice/7.4.7.2$Linux_X86_64 "
                     "LibreOffice_project/40$Build-2"),
      QStringLiteral("  会社： "),
      QStringLiteral("  マネージャ： "),
      QStringLiteral("  コンテンツの作成日時： 2024/03/05 09:05:07"),
      QStringLiteral("  前回の保存日時： 2024/03/06 10:20:30"),
      QString(),
  };
}

TEST_F(OfficeBridgeTest, OpenDocumentFilesReportEveryValueAndStayUntouched) {
  struct Row {
    const char* fixture;
    const char* name;
    QString statistics;
  };
  const Row rows[] = {
      {"office/properties.ods", "plan.ods",
       QStringLiteral("TableCount=1,ObjectCount=0,CellCount=1")},
      {"office/properties.odt", "plan.odt",
       QStringLiteral("PageCount=1,TableCount=0,ImageCount=0,ObjectCount=0,ParagraphCount=1,"
                      "WordCount=1,CharacterCount=6,NonWhitespaceCharacterCount=6")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sink.lines.clear();
    const QString file = copy(QString::fromLatin1(row.fixture), QString::fromLatin1(row.name));
    const QDateTime modified = QFileInfo(file).lastModified();
    const QStringList before = dir.entries();

    EXPECT_TRUE(report.UpdateFileSummary(file).has_value());

    EXPECT_EQ(linesBeforeFileBlock(),
              QStringList({QString(49, u'*'),
                           QStringLiteral("ファイル名：") + QString::fromUtf8(row.name),
                           QString(49, u'*')}) +
                  propertyBlock(row.statistics));
    EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'\n').toStdString();
    // The office leaves no lock file beside the document and changes nothing.
    EXPECT_EQ(dir.entries(), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
  }
  EXPECT_TRUE(standIn->calls.isEmpty());
}

TEST_F(OfficeBridgeTest, OneOfficeReadsDocumentAfterDocumentWhateverTheirNames) {
  const QString names[] = {
      QStringLiteral("a b#%.odt"),
      QStringLiteral("日本語 100%.ods"),
      QStringLiteral("x%23y.ODT"),
      QStringLiteral("?&;=.ods"),
  };
  QList<qint64> offices;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    sink.lines.clear();
    const QString fixture = name.toUpper().endsWith(u"ODT")
                                ? QStringLiteral("office/properties.odt")
                                : QStringLiteral("office/properties.ods");
    ASSERT_TRUE(report.UpdateFileSummary(copy(fixture, name)).has_value())
        << user.errors.join(u'\n').toStdString();
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("  タイトル： 「秘」企画書")));
    if (offices.isEmpty())
      offices = officesOf(self());
    EXPECT_EQ(officesOf(self()), offices);
  }
  EXPECT_EQ(offices.size(), 1);
}

// The office without a user interface ends when it makes the view of a
// document with comments: the report never makes one.
TEST_F(OfficeBridgeTest, DocumentsWithCommentsAndTrackedChangesAreReported) {
  const char* const fixtures[] = {"clean/reviewed.odt", "inspect/carrying.odt",
                                  "inspect/carrying.ods", "clean/salaries.ods"};
  for (const char* fixture : fixtures) {
    SCOPED_TRACE(fixture);
    sink.lines.clear();
    const QString file =
        copy(QString::fromLatin1(fixture), QFileInfo(QString::fromLatin1(fixture)).fileName());
    EXPECT_TRUE(report.UpdateFileSummary(file).has_value());
    EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'\n').toStdString();
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("  作成者： 山田 太郎")));
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("  前回保存者： Saver B")));
    user.errors.clear();
  }
}

TEST_F(OfficeBridgeTest, DocumentsTheStandInCouldNotOpenGoToTheOffice) {
  struct Row {
    const char* fixture;
    const char* name;
    const char* standInStep;
    const char* author;
  };
  // Older binary documents under a newer format's name, and rich text under
  // the word processor's name: the office finds them by their content.
  const Row rows[] = {
      {"ole/office-summary.doc", "misnamed.docx", "Word", "Author A"},
      {"office/properties.xls", "misnamed.xlsx", "Excel", "Author A"},
      // Rich text keeps one author: the office writes the last one there.
      {"office/properties.rtf", "rich.doc", "Word", "Saver B"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sink.lines.clear();
    standIn->calls.clear();
    EXPECT_TRUE(report
                    .UpdateFileSummary(
                        copy(QString::fromLatin1(row.fixture), QString::fromLatin1(row.name)))
                    .has_value())
        << user.errors.join(u'\n').toStdString();
    EXPECT_EQ(standIn->calls, QStringList{QString::fromLatin1(row.standInStep)});
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("  タイトル： 「秘」企画書")));
    EXPECT_TRUE(
        sink.lines.contains(QStringLiteral("  作成者： ") + QString::fromLatin1(row.author)));
  }
}

TEST_F(OfficeBridgeTest, FilesTheOfficeMustNotReportOnEndTheRunWithTheReason) {
  struct Row {
    const char* name;
    std::function<QString(TempDir&)> make;
    QString reason;
  };
  auto fixture = [](const char* from, const char* name) {
    return [=](TempDir& d) {
      return copyOf(QString::fromLatin1(from), d.file(QString::fromLatin1(name)));
    };
  };
  QByteArray noise(4096, '\0');
  for (int i = 0; i < noise.size(); ++i)
    noise[i] = char((i * 7919) % 251);
  const Row rows[] = {
      {"random.docx", [&](TempDir& d) { return d.write(QStringLiteral("random.docx"), noise); },
       QStringLiteral("オフィスがファイルを開けませんでした")},
      {"sheet.odt", fixture("office/properties.ods", "sheet.odt"),
       QStringLiteral("文書ドキュメントではありません（オフィスは calc8 として読み込みました）")},
      {"text.ods", fixture("office/properties.odt", "text.ods"),
       QStringLiteral(
           "表計算ドキュメントではありません（オフィスは writer8 として読み込みました）")},
      {"truncated.odt",
       [](TempDir& d) {
         QFile whole(testData(QStringLiteral("office/properties.odt")));
         whole.open(QIODevice::ReadOnly);
         return d.write(QStringLiteral("truncated.odt"), whole.read(3000));
       },
       QStringLiteral("オフィスがファイルを開けませんでした")},
      // Saved by the office with a password; nobody is there to give it.
      {"protected.odt", fixture("office/protected.odt", "protected.odt"),
       QStringLiteral("オフィスがファイルを開けませんでした")},
      {"folder.odt", [](TempDir& d) { return d.mkdir(QStringLiteral("folder.odt")); },
       QStringLiteral("通常のファイルではありません")},
      {"gone.ods", [](TempDir& d) { return d.file(QStringLiteral("gone.ods")); },
       QStringLiteral("ファイルがありません")},
  };
  ASSERT_TRUE(report
                  .UpdateFileSummary(
                      copy(QStringLiteral("office/properties.odt"), QStringLiteral("plan.odt")))
                  .has_value());
  const QList<qint64> offices = officesOf(self());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sink.lines.clear();
    user.errors.clear();
    const QString file = row.make(dir);

    EXPECT_FALSE(report.UpdateFileSummary(file).has_value());

    EXPECT_EQ(sink.lines.size(), 3);
    EXPECT_EQ(user.errors, QStringList{QStringLiteral("プロパティを読み取れませんでした\n") + file +
                                       u'\n' + row.reason});
  }
  // None of them cost the office its life.
  EXPECT_EQ(officesOf(self()), offices);
}

// The user's own office, with a profile of its own, holding a document open
// as the user left it; ended, with whatever it started, at the end of the test.
class UsersOffice {
public:
  explicit UsersOffice(const QString& document) {
    office_.setProgram(QStringLiteral("soffice"));
    office_.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(profile_.path()).toString(QUrl::FullyEncoded),
                          document});
    office_.setStandardOutputFile(QProcess::nullDevice());
    office_.setStandardErrorFile(QProcess::nullDevice());
    office_.setChildProcessModifier([] { ::setpgid(0, 0); });
    office_.start();
  }
  ~UsersOffice() {
    if (office_.processId() > 1)
      ::kill(-pid_t(office_.processId()), SIGKILL);
    for (const qint64 pid : processes())
      ::kill(pid_t(pid), SIGKILL);
    office_.waitForFinished();
  }
  // Some process of it runs, whichever its launcher left running.
  bool running() const { return !processes().isEmpty(); }

private:
  QList<qint64> processes() const {
    const QByteArray mark = QFile::encodeName(profile_.path());
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
      QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
      if (entry.toLongLong() > 0 && cmdline.open(QIODevice::ReadOnly) &&
          cmdline.readAll().contains(mark))
        found << entry.toLongLong();
    }
    return found;
  }

  TempDir profile_;
  QProcess office_;
};

// Waits until the file exists; false after the time.
bool appears(const QString& file, int waitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!QFileInfo::exists(file)) {
    if (timer.elapsed() > waitMs)
      return false;
    QThread::msleep(100);
  }
  return true;
}

TEST_F(OfficeBridgeTest, ADocumentOpenInTheUsersOwnOfficeIsReportedAndTheirOfficeLeftAlone) {
  const QString file = copy(QStringLiteral("office/properties.odt"), QStringLiteral("shared.odt"));
  const QString lock = dir.file(QStringLiteral(".~lock.shared.odt#"));
  UsersOffice users(file);
  // The user's office marks the document as being edited, as it does for every user.
  ASSERT_TRUE(appears(lock, 120000)) << "the user's office did not open the document";
  QFile lockFile(lock);
  ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
  const QByteArray lockBefore = lockFile.readAll();
  const QDateTime modified = QFileInfo(file).lastModified();

  EXPECT_TRUE(report.UpdateFileSummary(file).has_value()) << user.errors.join(u'\n').toStdString();

  EXPECT_TRUE(sink.lines.contains(QStringLiteral("  タイトル： 「秘」企画書")));
  EXPECT_TRUE(users.running());
  EXPECT_EQ(dir.entries(),
            (QStringList{QStringLiteral(".~lock.shared.odt#"), QStringLiteral("shared.odt")}));
  lockFile.seek(0);
  EXPECT_EQ(lockFile.readAll(), lockBefore);
  EXPECT_EQ(QFileInfo(file).lastModified(), modified);
}

TEST_F(OfficeBridgeTest, CrashedOfficeIsNoticedAndReplaced) {
  const QString file = copy(QStringLiteral("office/properties.odt"), QStringLiteral("plan.odt"));
  ASSERT_TRUE(report.UpdateFileSummary(file).has_value());
  const QList<qint64> before = officesOf(self());
  ASSERT_EQ(before.size(), 1);

  ::kill(pid_t(before.front()), SIGKILL);
  ASSERT_TRUE(childEnded(before.front()));

  EXPECT_TRUE(report.UpdateFileSummary(file).has_value()) << user.errors.join(u'\n').toStdString();
  const QList<qint64> after = officesOf(self());
  ASSERT_EQ(after.size(), 1);
  EXPECT_NE(after.front(), before.front());
}

} // namespace
