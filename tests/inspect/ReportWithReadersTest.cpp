/*
 * Runs PropertyReport with its standard readers over files the tests write into a temporary
 * folder: a plain text file, legacy compound documents, Office packages and shortcuts, broken ones
 * included. Each test calls UpdateFileSummary, whose optional result is 1 for the test's first
 * file, 2 for its second, and std::nullopt when the run ends in an error. It then counts exact
 * lines in the LineSink and reads the errors the RecordingUserPort kept. Tests that depend on the
 * locale set it per row with ScopedLocale and clear the sink first.
 */
#include "ClaimedSources.h"
#include "CompoundFileWriter.h"
#include "OfficePackageWriter.h"
#include "PropertyReport.h"
#include "PropertySetWriter.h"
#include "RecordingUserPort.h"
#include "ReportLabels.h"
#include "ReportTestSupport.h"
#include "ShellLinkWriter.h"
#include "TDropSettings.h"
#include "TempDir.h"
#include "office/OfficeStandIn.h"

#include <QFileInfo>

// The report with the program's own readers, on files written here.
namespace {

class ReportWithReadersTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  LineSink sink;
  // Members are built in declaration order, so settings, user and sink already exist when they are
  // passed here; moving this line above them would hand the report objects not yet constructed.
  PropertyReport report{settings, user, sink, ReportReaders::standard()};

  // The 8-bit base path is a placeholder that no test expects in the output, so a Filename line
  // showing target proves the Unicode base path is the one followed.
  QString link(const QString& name, const QString& target) {
    ShellLinkWriter lnk;
    lnk.localBasePath = QByteArray("C:\\unused");
    lnk.localBasePathUnicode = target;
    lnk.workingDir = dir.path();
    return dir.write(name, lnk.build());
  }
  // Counts whole lines that match exactly, so the expected text must include the label's leading
  // spaces.
  int count(const QString& line) const { return int(sink.lines.count(line)); }
};

TEST_F(ReportWithReadersTest, PlainTextFileHasNoDetailedProperties) {
  EXPECT_EQ(report.UpdateFileSummary(dir.write(QStringLiteral("memo.txt"), "hello\n")), 1);
  // Index 3 holds only as long as the report writes three lines for the file before this message.
  EXPECT_EQ(sink.lines[3], QStringLiteral("詳細プロパティが取得できません"));
  EXPECT_EQ(count(QStringLiteral("【ファイル】")), 1);
  EXPECT_TRUE(user.errors.isEmpty());
}

// Office files are read by the document readers: an old binary document and
// a package each give their own values; a package the readers cannot open
// ends its run with the reason, never with the property sets' "no detail".
TEST_F(ReportWithReadersTest, OfficeFilesAreReadByTheDocumentReaders) {
  // Only the middle source is given, and it must be set before the UpdateFileSummary calls below
  // for the sources to take part in them.
  ClaimedSources sources(settings,
                         {nullptr, std::make_unique<OfficeStandIn>(settings, nullptr), nullptr});
  report.setDocumentSources(&sources);
  PropertySetWriter summary;
  summary.section(QUuid(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}"))
      .text8(2, "Plan")
      .text8(4, "Sato");
  // The capital extension still gives a legacy document; its main stream is only zeros, so Plan
  // and Sato can come only from the SummaryInformation stream.
  const QString doc =
      dir.write(QStringLiteral("plan.DOC"),
                CompoundFileWriter()
                    .addStream(QStringLiteral("WordDocument"), QByteArray(512, '\0'))
                    .addStream(QStringLiteral("\005SummaryInformation"), summary.stream())
                    .build());
  const QString docx = dir.write(QStringLiteral("plan.docx"), OfficePackageWriter().build());
  // Starts with the zip local file header signature but holds no archive after it.
  const QString damaged = dir.write(QStringLiteral("damaged.docx"), "PK\003\004 not a package");

  EXPECT_EQ(report.UpdateFileSummary(doc), 1);
  EXPECT_EQ(report.UpdateFileSummary(docx), 2);
  EXPECT_EQ(report.UpdateFileSummary(damaged), std::nullopt);

  EXPECT_EQ(count(QStringLiteral("【説明】")), 2);
  EXPECT_EQ(count(QStringLiteral("  タイトル： Plan")), 1);
  EXPECT_EQ(count(QStringLiteral("  作成者： Sato")), 1);
  EXPECT_EQ(count(QStringLiteral("  タイトル： Title T")), 1);
  EXPECT_EQ(count(QStringLiteral("  作成者： Author A")), 1);
  EXPECT_EQ(count(QStringLiteral("  会社： Company K")), 1);
  EXPECT_EQ(count(QStringLiteral("詳細プロパティが取得できません")), 0);
  // Three files but two file headers: the damaged package gets none.
  EXPECT_EQ(count(QStringLiteral("【ファイル】")), 2);
  EXPECT_EQ(user.errors, QStringList{ReportLabels::readFailed(0, damaged)});
}

TEST_F(ReportWithReadersTest, ShortcutIsFollowedToItsTarget) {
  const QString target = dir.write(QStringLiteral("plan.txt"), "plan\n");
  const QString lnk = link(QStringLiteral("plan.LnK"), target);

  EXPECT_EQ(report.UpdateFileSummary(lnk), 1);

  EXPECT_EQ(count(QStringLiteral("  Filename =") + target), 1);
  EXPECT_EQ(count(QStringLiteral("  WorkDir =") + dir.path()), 1);
  // 1 is the default showCommand of ShellLinkWriter.
  EXPECT_EQ(count(QStringLiteral("  ShowCmd =1")), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：plan.txt")), 1);
  // One file header for the shortcut and one for the target it leads to.
  EXPECT_EQ(count(QStringLiteral("【ファイル】")), 2);
  EXPECT_TRUE(user.errors.isEmpty());
}

// A relative target is the file beside the shortcut, whatever the working
// folder of the program; 8-bit names are read in the user's code page.
TEST_F(ReportWithReadersTest, RelativeTargetIsTakenFromTheShortcutsFolder) {
  const struct {
    const char* locale;
    QByteArray relative; // as stored, 8-bit
    QString target;      // below the test folder
  } rows[] = {
      {"fr_FR.UTF-8", "..\\Jos\xe9\\R\xe9sum\xe9.doc", QStringLiteral("José/Résumé.doc")},
      // 表 ends in the byte of "\": separators are found in the decoded text.
      {"ja_JP.UTF-8", QByteArray::fromHex("2e2e5c8ed093e08e9197bf5c955c8c7689e62e747874"),
       QStringLiteral("社内資料/表計画.txt")},
      {"C", "docs\\plan.txt", QStringLiteral("links/docs/plan.txt")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.locale);
    const ScopedLocale locale(row.locale);
    // Drops the previous row's lines so the counts below cover this row alone.
    sink.lines.clear();
    const QString target = dir.write(row.target, "target\n");
    ShellLinkWriter lnk;
    lnk.relativePath = QString::fromLatin1(row.relative);
    lnk.unicodeStrings = false;
    const QString shortcut = dir.write(QStringLiteral("links/t.lnk"), lnk.build());

    EXPECT_TRUE(report.UpdateFileSummary(shortcut).has_value());

    EXPECT_EQ(count(QStringLiteral("  Filename =") + target), 1);
    // The target must get its own file block, not only be named by the shortcut's Filename line.
    EXPECT_EQ(count(QStringLiteral("ファイル名：") + QFileInfo(target).fileName()), 1);
    EXPECT_EQ(count(QStringLiteral("【ファイル】")), 2);
  }
  EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'\n').toStdString();
}

// 8-bit text of a set that declares no code page is read in the user's code
// page; a locale without a language and the Japanese interface mean 932.
TEST_F(ReportWithReadersTest, UndeclaredCodePageOfASetIsTheUsersCodePage) {
  // QByteArray::fromHex skips the space, so this is one byte string.
  const QByteArray shiftJis = QByteArray::fromHex("817594e98176 8ae989e68f91");
  const QByteArray western = "Caf\xe9 cr\xe8me";
  // C.UTF-8 with LangNum 1 has no language either, yet decodes the Western bytes, so without a
  // language the interface setting decides whether 932 is used.
  const struct {
    const char* locale;
    int langNum;
    QByteArray title;
    QString expected;
  } rows[] = {
      {"ja_JP.UTF-8", 1, shiftJis, QStringLiteral("「秘」企画書")},
      {"de_DE.UTF-8", 0, western, QStringLiteral("Café crème")},
      {"C", 0, shiftJis, QStringLiteral("「秘」企画書")},
      {"", 0, shiftJis, QStringLiteral("「秘」企画書")},
      {"C.UTF-8", 1, western, QStringLiteral("Café crème")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.locale);
    const ScopedLocale locale(row.locale);
    settings.LangNum = row.langNum;
    sink.lines.clear();
    PropertySetWriter summary;
    // The -1 passed as code page gives a set that declares none, the case under test.
    summary.section(QUuid(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}"), -1).text8(2, row.title);
    const QString doc =
        dir.write(QStringLiteral("t.msg"),
                  CompoundFileWriter()
                      .addStream(QStringLiteral("\005SummaryInformation"), summary.stream())
                      .build());

    EXPECT_TRUE(report.UpdateFileSummary(doc).has_value());

    // LangNum 0 labels the title in Japanese and 1 in English, as the expected lines show.
    const QString label =
        row.langNum == 0 ? QStringLiteral("  タイトル： ") : QStringLiteral("  Title： ");
    EXPECT_EQ(count(label + row.expected), 1) << sink.lines.join(u'\n').toStdString();
  }
}

// A summary value of an unexpected type: the values read before it are
// shown; when there are none, the report says it found no detail.
TEST_F(ReportWithReadersTest, SummaryValueOfAnUnexpectedTypeStillEndsInAReport) {
  PropertySetWriter badSubject;
  badSubject.section(QUuid(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}"))
      .text8(2, "Plan")
      .integer(3, PropertySetWriter::I4, 7)
      .text8(4, "Sato");
  PropertySetWriter badTitle;
  badTitle.section(QUuid(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}"))
      .integer(2, PropertySetWriter::I4, 7)
      .text8(4, "Sato");
  const auto file = [&](const QString& name, const PropertySetWriter& summary) {
    return dir.write(name,
                     CompoundFileWriter()
                         .addStream(QStringLiteral("\005SummaryInformation"), summary.stream())
                         .build());
  };

  EXPECT_EQ(report.UpdateFileSummary(file(QStringLiteral("a.doc"), badSubject)), 1);
  EXPECT_EQ(report.UpdateFileSummary(file(QStringLiteral("b.doc"), badTitle)), 2);

  EXPECT_EQ(count(QStringLiteral("【説明】")), 1);
  EXPECT_EQ(count(QStringLiteral("  タイトル： Plan")), 1);
  // The author line is empty: the author written after the bad value is not shown, only the title
  // before it.
  EXPECT_EQ(count(QStringLiteral("  作成者： ")), 1);
  // From b.doc, where no value could be read before its bad title.
  EXPECT_EQ(count(QStringLiteral("詳細プロパティが取得できません")), 1);
  EXPECT_EQ(count(QStringLiteral("【ファイル】")), 2);
  EXPECT_TRUE(user.errors.isEmpty());
}

TEST_F(ReportWithReadersTest, CycleOfShortcutsStopsCleanly) {
  // The paths are fixed first so that each shortcut can name the other before either is written.
  const QString a = dir.file(QStringLiteral("a.lnk"));
  const QString b = dir.file(QStringLiteral("b.lnk"));
  link(QStringLiteral("a.lnk"), b);
  link(QStringLiteral("b.lnk"), a);

  EXPECT_EQ(report.UpdateFileSummary(a), 1);

  EXPECT_EQ(count(QStringLiteral("ファイル名：a.lnk")), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：b.lnk")), 1);
  // The run stops on coming back to a.lnk: the last line names it, and no error is raised.
  EXPECT_TRUE(sink.lines.last().endsWith(a));
  EXPECT_TRUE(user.errors.isEmpty());
}

TEST_F(ReportWithReadersTest, LnkFileThatIsNoShortcutEndsWithAnErrorAtTheEmptyTarget) {
  const QString fake = dir.write(QStringLiteral("fake.lnk"), "not a shortcut");

  EXPECT_EQ(report.UpdateFileSummary(fake), std::nullopt);

  EXPECT_EQ(count(QStringLiteral("  Filename =")), 1);
  EXPECT_EQ(count(QStringLiteral("  HotKey =0")), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：")), 1);
  // The run ends right after a file header, the one for the empty target.
  EXPECT_EQ(sink.lines.last(), QStringLiteral("【ファイル】"));
  EXPECT_EQ(user.errors.size(), 1);
}

} // namespace
