#include "CompoundFileWriter.h"
#include "PropertyReport.h"
#include "PropertySetWriter.h"
#include "RecordingUserPort.h"
#include "ReportTestSupport.h"
#include "ShellLinkWriter.h"
#include "TDropSettings.h"
#include "TempDir.h"

// The report with the program's own readers, on files written here.
namespace {

class ReportWithReadersTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  LineSink sink;
  PropertyReport report{settings, user, sink, ReportReaders::standard()};

  QString link(const QString& name, const QString& target) {
    ShellLinkWriter lnk;
    lnk.localBasePath = QByteArray("C:\\unused");
    lnk.localBasePathUnicode = target;
    lnk.workingDir = dir.path();
    return dir.write(name, lnk.build());
  }
  int count(const QString& line) const { return int(sink.lines.count(line)); }
};

TEST_F(ReportWithReadersTest, PlainTextFileHasNoDetailedProperties) {
  EXPECT_EQ(report.UpdateFileSummary(dir.write(QStringLiteral("memo.txt"), "hello\n")), 1);
  EXPECT_EQ(sink.lines[3], QStringLiteral("詳細プロパティが取得できません"));
  EXPECT_EQ(count(QStringLiteral("【ファイル】")), 1);
  EXPECT_TRUE(user.errors.isEmpty());
}

// Until the document readers exist, Office files go through the property sets:
// an old binary document shows its summary, a package the no-detail message.
TEST_F(ReportWithReadersTest, OfficeFilesShowWhatThePropertySetsHold) {
  PropertySetWriter summary;
  summary.section(QUuid(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}"))
      .text8(2, "Plan")
      .text8(4, "Sato");
  const QString doc =
      dir.write(QStringLiteral("plan.DOC"),
                CompoundFileWriter()
                    .addStream(QStringLiteral("\005SummaryInformation"), summary.stream())
                    .build());
  const QString docx = dir.write(QStringLiteral("plan.docx"), "PK\003\004 not a compound file");

  EXPECT_EQ(report.UpdateFileSummary(doc), 1);
  EXPECT_EQ(report.UpdateFileSummary(docx), 2);

  EXPECT_EQ(count(QStringLiteral("【説明】")), 1);
  EXPECT_EQ(count(QStringLiteral("  タイトル： Plan")), 1);
  EXPECT_EQ(count(QStringLiteral("  作成者： Sato")), 1);
  EXPECT_EQ(count(QStringLiteral("詳細プロパティが取得できません")), 1);
  EXPECT_EQ(count(QStringLiteral("【ファイル】")), 2);
  EXPECT_TRUE(user.errors.isEmpty());
}

TEST_F(ReportWithReadersTest, ShortcutIsFollowedToItsTarget) {
  const QString target = dir.write(QStringLiteral("plan.txt"), "plan\n");
  const QString lnk = link(QStringLiteral("plan.LnK"), target);

  EXPECT_EQ(report.UpdateFileSummary(lnk), 1);

  EXPECT_EQ(count(QStringLiteral("  Filename =") + target), 1);
  EXPECT_EQ(count(QStringLiteral("  WorkDir =") + dir.path()), 1);
  EXPECT_EQ(count(QStringLiteral("  ShowCmd =1")), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：plan.txt")), 1);
  EXPECT_EQ(count(QStringLiteral("【ファイル】")), 2);
  EXPECT_TRUE(user.errors.isEmpty());
}

TEST_F(ReportWithReadersTest, CycleOfShortcutsStopsCleanly) {
  const QString a = dir.file(QStringLiteral("a.lnk"));
  const QString b = dir.file(QStringLiteral("b.lnk"));
  link(QStringLiteral("a.lnk"), b);
  link(QStringLiteral("b.lnk"), a);

  EXPECT_EQ(report.UpdateFileSummary(a), 1);

  EXPECT_EQ(count(QStringLiteral("ファイル名：a.lnk")), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：b.lnk")), 1);
  EXPECT_TRUE(sink.lines.last().endsWith(a));
  EXPECT_TRUE(user.errors.isEmpty());
}

TEST_F(ReportWithReadersTest, LnkFileThatIsNoShortcutEndsWithAnErrorAtTheEmptyTarget) {
  const QString fake = dir.write(QStringLiteral("fake.lnk"), "not a shortcut");

  EXPECT_EQ(report.UpdateFileSummary(fake), std::nullopt);

  EXPECT_EQ(count(QStringLiteral("  Filename =")), 1);
  EXPECT_EQ(count(QStringLiteral("  HotKey =0")), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：")), 1);
  EXPECT_EQ(sink.lines.last(), QStringLiteral("【ファイル】"));
  EXPECT_EQ(user.errors.size(), 1);
}

} // namespace
