#include "PropertyReport.h"
#include "DocumentSources.h"
#include "ExtensionGroup.h"
#include "RecordingUserPort.h"
#include "ReportFailure.h"
#include "ReportLabels.h"
#include "ReportTestSupport.h"
#include "TDropSettings.h"
#include "TempDir.h"

#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const auto* const zone = ::testing::AddGlobalTestEnvironment(new FixedZone);

const QString kStars(49, u'*');
// 2024-03-05 00:05:07 UTC is 09:05:07 in the zone of the tests.
const QDateTime kStamp(QDate(2024, 3, 5), QTime(0, 5, 7), Qt::UTC);

class PropertyReportTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  LineSink sink;
  FakeReaders fake;
  PropertyReport report{settings, user, sink, fake.readers()};

  QString plainFile(const QString& name) {
    const QString path = dir.write(name, "plain text\n");
    EXPECT_TRUE(setFileTimesUtc(path, kStamp));
    return path;
  }
  // A file standing for a shortcut; the fake reader says where it points.
  QString shortcut(const QString& name, const QString& target) {
    const QString path = plainFile(name);
    fake.links[path].Filename = target;
    return path;
  }
  int count(const QString& line) const { return int(sink.lines.count(line)); }
};

// The file block of a file stamped with kStamp, in Japanese.
QStringList fileBlockJa(const QStringList& lines, qsizetype at) {
  return lines.mid(at, 4);
}

// The birth time as the file system recorded it, asked directly, or the
// note that it keeps none.
QString birthText(const QString& path, int langNum) {
  struct statx stx {};
  if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &stx) == 0 &&
      (stx.stx_mask & STATX_BTIME) != 0)
    return QDateTime::fromSecsSinceEpoch(stx.stx_btime.tv_sec, Qt::LocalTime)
        .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
  return ReportLabels::kNoBirthTime.in(langNum);
}

void expectFileBlock(const QStringList& block, const QString& heading, const QString& creation,
                     const QString& access, const QString& update) {
  ASSERT_EQ(block.size(), 4);
  EXPECT_EQ(block[0], heading);
  EXPECT_EQ(block[1], creation);
  EXPECT_EQ(block[2], access + QStringLiteral("2024/03/05 09:05:07"));
  EXPECT_EQ(block[3], update + QStringLiteral("2024/03/05 09:05:07"));
}

TEST_F(PropertyReportTest, PlainFileGetsHeaderNoDetailMessageAndFileBlock) {
  const QString path = plainFile(QStringLiteral("memo.txt"));

  EXPECT_EQ(report.UpdateFileSummary(path), 1);

  const QStringList& l = sink.lines;
  ASSERT_EQ(l.size(), 11) << l.join(u'\n').toStdString();
  EXPECT_EQ(l.mid(0, 3), QStringList({kStars, QStringLiteral("ファイル名：memo.txt"), kStars}));
  EXPECT_EQ(l[3], QStringLiteral("詳細プロパティが取得できません"));
  EXPECT_EQ(l[4],
            QStringLiteral("ファイルの作成あるいは読込み可能なアプリケーションで調べてください"));
  EXPECT_EQ(l[5], QString());
  expectFileBlock(fileBlockJa(l, 6), QStringLiteral("【ファイル】"),
                  QStringLiteral("  作成日時：") + birthText(path, 0),
                  QStringLiteral("  最終アクセス日時："), QStringLiteral("  更新日時："));
  EXPECT_EQ(l[10], QString());
  EXPECT_EQ(fake.propertySetCalls, QStringList{path});
  EXPECT_TRUE(user.errors.isEmpty());
}

TEST_F(PropertyReportTest, SameFileTwiceAppendsTwoReportsAndCountsTwo) {
  const QString path = plainFile(QStringLiteral("memo.txt"));

  EXPECT_EQ(report.UpdateFileSummary(path), 1);
  const QStringList first = sink.lines;
  EXPECT_EQ(report.UpdateFileSummary(path), 2);

  EXPECT_EQ(sink.lines, first + first);
  EXPECT_EQ(report.CheckCount, 2);
}

TEST_F(PropertyReportTest, EnglishInterfaceKeepsTheJapaneseFileNameLine) {
  settings.LangNum = 1;
  const QString path = plainFile(QStringLiteral("notes.txt"));

  EXPECT_EQ(report.UpdateFileSummary(path), 1);

  const QStringList& l = sink.lines;
  ASSERT_EQ(l.size(), 11);
  EXPECT_EQ(l[1], QStringLiteral("ファイル名：notes.txt"));
  EXPECT_EQ(l[3], QStringLiteral("Unable to get detailed properties"));
  EXPECT_EQ(l[4], QStringLiteral("Please check the application that can create or read the file."));
  expectFileBlock(l.mid(6, 4), QStringLiteral("【File】"),
                  QStringLiteral("  Creation：") + birthText(path, 1),
                  QStringLiteral("  Last access："), QStringLiteral("  Update："));
}

TEST_F(PropertyReportTest, PathThatNamesNoFileEndsTheRunAfterTheFileHeading) {
  struct Case {
    const char* name;
    QString path;
  };
  const Case cases[] = {
      {"vanished", dir.file(QStringLiteral("gone.txt"))},
      {"folder", dir.mkdir(QStringLiteral("folder"))},
      {"260-character name of no file", QString(260, u'a')},
      {"empty", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.lines.clear();
    user.errors.clear();

    EXPECT_EQ(report.UpdateFileSummary(c.path), std::nullopt);

    ASSERT_FALSE(sink.lines.isEmpty());
    EXPECT_EQ(sink.lines.last(), QStringLiteral("【ファイル】"));
    EXPECT_EQ(sink.lines[3], QStringLiteral("詳細プロパティが取得できません"));
    ASSERT_EQ(user.errors.size(), 1);
    EXPECT_TRUE(user.errors[0].startsWith(QStringLiteral("ファイルの日時を取得できません")));
    EXPECT_TRUE(user.errors[0].contains(c.path));
  }
  EXPECT_EQ(report.CheckCount, 4);
}

// Paths here are not limited to 260 characters: a long one is a file like any other.
TEST_F(PropertyReportTest, LongPathGetsItsFileTimes) {
  QString relative;
  while (dir.file(relative).size() < 271)
    relative += QString(40, u'd') + u'/';
  const QString path = plainFile(relative + QStringLiteral("long.txt"));
  ASSERT_GE(path.size(), 271);

  EXPECT_EQ(report.UpdateFileSummary(path), 1);

  ASSERT_EQ(sink.lines.size(), 11);
  expectFileBlock(fileBlockJa(sink.lines, 6), QStringLiteral("【ファイル】"),
                  QStringLiteral("  作成日時：") + birthText(path, 0),
                  QStringLiteral("  最終アクセス日時："), QStringLiteral("  更新日時："));
  EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'\n').toStdString();
}

TEST(ExtensionGroupTest, CaseOfTheExtensionDoesNotMatterOnlyItsAsciiLetters) {
  struct Case {
    const char16_t* path;
    const char16_t* ext;
    ExtensionGroup group;
  };
  const Case cases[] = {
      {u"/d/a.Pdf", u".PDF", ExtensionGroup::Pdf},
      {u"/d/a.xLsX", u".XLSX", ExtensionGroup::Spreadsheet},
      {u"/d/a.ods", u".ODS", ExtensionGroup::Spreadsheet},
      {u"/d/a.Docm", u".DOCM", ExtensionGroup::TextDocument},
      {u"/d/a.pptx", u".PPTX", ExtensionGroup::Presentation},
      {u"/d/a.ppt", u".PPT", ExtensionGroup::Other},
      {u"/d/a.LnK", u".LNK", ExtensionGroup::Other},
      {u"/d/a.tar.pdf", u".PDF", ExtensionGroup::Pdf},
      {u"/d.pdf/readme", u"", ExtensionGroup::Other},
      {u"/d/a.xl\u017Fx", u".XL\u017FX", ExtensionGroup::Other},
      {u"C:\\Docs\\plan.docx", u".DOCX", ExtensionGroup::TextDocument},
  };
  for (const Case& c : cases) {
    const QString path = QString::fromUtf16(c.path);
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(upperExtension(path), QString::fromUtf16(c.ext));
    EXPECT_EQ(extensionGroupOf(upperExtension(path)), c.group);
  }
  EXPECT_EQ(fileNamePart(QStringLiteral("C:\\Docs\\plan.docx")), QStringLiteral("plan.docx"));
  EXPECT_EQ(fileNamePart(QStringLiteral("/tmp/a\\b.txt")), QStringLiteral("a\\b.txt"));
}

// Reads PDFs only and says what it was asked.
class PdfOnlySources : public DocumentSources {
public:
  QStringList reads_;
  bool fail = false;
  bool reads(ExtensionGroup group) const override { return group == ExtensionGroup::Pdf; }
  void read(ExtensionGroup, const QString& upperExt, const QString&,
            ReportValues& values) override {
    reads_ << upperExt;
    if (fail)
      throw ReportFailure(QStringLiteral("pdfinfo could not be started"));
    values.TitleStr = QStringLiteral("Plan");
    values.zenkaihozondateStr = QStringLiteral("2024/03/05 09:05:07");
  }
};

TEST_F(PropertyReportTest, ClaimedGroupWithAReaderGetsThePropertyBlock) {
  PdfOnlySources sources;
  report.setDocumentSources(&sources);
  const QString path = plainFile(QStringLiteral("plan.pDf"));

  EXPECT_EQ(report.UpdateFileSummary(path), 1);

  EXPECT_EQ(sources.reads_, QStringList{QStringLiteral(".PDF")});
  EXPECT_TRUE(fake.propertySetCalls.isEmpty());
  const QStringList& l = sink.lines;
  ASSERT_EQ(l.size(), 3 + 16 + 6);
  EXPECT_EQ(l[3], QStringLiteral("【説明】"));
  EXPECT_EQ(l[4], QStringLiteral("  タイトル： Plan"));
  EXPECT_EQ(l[5], QStringLiteral("  表題： "));
  EXPECT_EQ(l[9], QStringLiteral("【元の場所】"));
  EXPECT_EQ(l[13], QStringLiteral("  バージョン番号： "));
  EXPECT_EQ(l[18], QStringLiteral("  前回の保存日時： 2024/03/05 09:05:07"));
  EXPECT_EQ(l[19], QString());
  EXPECT_EQ(l[20], QStringLiteral("【ファイル】"));
}

TEST_F(PropertyReportTest, EnglishPropertyBlockLabels) {
  settings.LangNum = 2;
  report.AddPropertyBlock(ReportValues{});
  ASSERT_EQ(sink.lines.size(), 16); // two headings and the fourteen values
  EXPECT_EQ(sink.lines[0], QStringLiteral("【Explanation】"));
  EXPECT_EQ(sink.lines[4], QStringLiteral("  Classification： "));
  EXPECT_EQ(sink.lines[6], QStringLiteral("【Original location】"));
  EXPECT_EQ(sink.lines[14], QStringLiteral("  Content creation date & time： "));
}

TEST_F(PropertyReportTest, ClaimedGroupWithoutAReaderGoesThroughThePropertySets) {
  PdfOnlySources sources;
  report.setDocumentSources(&sources);
  const QString path = plainFile(QStringLiteral("report.DOCX"));

  EXPECT_EQ(report.UpdateFileSummary(path), 1);

  EXPECT_TRUE(sources.reads_.isEmpty());
  EXPECT_EQ(fake.propertySetCalls, QStringList{path});
  EXPECT_EQ(count(QStringLiteral("【説明】")), 0);
  EXPECT_EQ(count(QStringLiteral("詳細プロパティが取得できません")), 1);
}

TEST_F(PropertyReportTest, UnguardedSourceFailureEndsTheRunWithItsOwnText) {
  PdfOnlySources sources;
  sources.fail = true;
  report.setDocumentSources(&sources);

  EXPECT_EQ(report.UpdateFileSummary(plainFile(QStringLiteral("a.pdf"))), std::nullopt);

  EXPECT_EQ(sink.lines.size(), 3);
  EXPECT_EQ(user.errors, QStringList{QStringLiteral("pdfinfo could not be started")});
  EXPECT_EQ(report.CheckCount, 1);
}

TEST_F(PropertyReportTest, ShortcutReportsItsLinkBlockThenItsTargetAndCountsOnce) {
  const QString target = plainFile(QStringLiteral("plan.txt"));
  const QString link = shortcut(QStringLiteral("plan.LnK"), QStringLiteral(" ") + target + u'\t');
  TLinkFileInfo& info = fake.links[link];
  info.WorkDir = dir.path() + QStringLiteral("\u3000");
  info.Arguments = QStringLiteral("  -x ");
  info.Hotkey = 0x0241;
  info.ShowCmd = 3;

  EXPECT_EQ(report.UpdateFileSummary(link), 1);

  const QStringList& l = sink.lines;
  ASSERT_EQ(l.size(), 3 + 6 + 6 + 1 + 11) << l.join(u'\n').toStdString();
  EXPECT_EQ(l[1], QStringLiteral("ファイル名：plan.LnK"));
  EXPECT_EQ(
      l.mid(3, 6),
      QStringList({QStringLiteral("【リンク先】"), QStringLiteral("  Filename =") + target,
                   QStringLiteral("  WorkDir =") + info.WorkDir, QStringLiteral("  Arguments =-x"),
                   QStringLiteral("  HotKey =577"), QStringLiteral("  ShowCmd =3")}));
  EXPECT_EQ(l[10], QStringLiteral("【ファイル】"));
  EXPECT_EQ(l[15], QStringLiteral("※リンク先ファイルのプロパティ"));
  EXPECT_EQ(l[17], QStringLiteral("ファイル名：plan.txt"));
  EXPECT_EQ(l.last(), QString());
  EXPECT_EQ(fake.propertySetCalls, QStringList({link, target}));
  EXPECT_EQ(report.CheckCount, 1);
}

TEST_F(PropertyReportTest, ShortcutToAVanishedTargetEndsAtTheTargetsFileBlock) {
  const QString link =
      shortcut(QStringLiteral("old.lnk"), dir.file(QStringLiteral("deleted.docx")));

  EXPECT_EQ(report.UpdateFileSummary(link), std::nullopt);

  EXPECT_EQ(count(QStringLiteral("ファイル名：deleted.docx")), 1);
  EXPECT_EQ(sink.lines.last(), QStringLiteral("【ファイル】"));
  EXPECT_EQ(user.errors.size(), 1);
}

TEST_F(PropertyReportTest, ShortcutCycleStopsBeforeTheFileAlreadyInTheChain) {
  const QString a = dir.file(QStringLiteral("a.lnk"));
  const QString b = dir.file(QStringLiteral("b.lnk"));
  shortcut(QStringLiteral("a.lnk"), b);
  shortcut(QStringLiteral("b.lnk"), dir.path() + QStringLiteral("/./a.lnk"));
  const QString self = shortcut(QStringLiteral("self.lnk"), QString());
  fake.links[self].Filename = self;

  EXPECT_EQ(report.UpdateFileSummary(a), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：a.lnk")), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：b.lnk")), 1);
  EXPECT_TRUE(sink.lines.last().startsWith(QStringLiteral("※リンク先はこのリンクの連鎖の中で")));
  EXPECT_TRUE(sink.lines.last().endsWith(QStringLiteral("/./a.lnk")));

  settings.LangNum = 1;
  EXPECT_EQ(report.UpdateFileSummary(self), 2);
  EXPECT_EQ(sink.lines.last(),
            QStringLiteral("※The link destination was already checked in this chain of links; "
                           "stopping here: ") +
                self);
  EXPECT_TRUE(user.errors.isEmpty());
}

TEST_F(PropertyReportTest, LongChainOfShortcutsStopsEightLinksDeep) {
  for (int i = 0; i < 20; ++i) {
    shortcut(QStringLiteral("l%1.lnk").arg(i), dir.file(QStringLiteral("l%1.lnk").arg(i + 1)));
  }

  EXPECT_EQ(report.UpdateFileSummary(dir.file(QStringLiteral("l0.lnk"))), 1);

  EXPECT_EQ(count(QStringLiteral("ファイル名：l8.lnk")), 1);
  EXPECT_EQ(count(QStringLiteral("ファイル名：l9.lnk")), 0);
  EXPECT_EQ(sink.lines.last(),
            QStringLiteral("※リンクが 8 段を超えて連なっているため、ここで止めます：") +
                dir.file(QStringLiteral("l9.lnk")));
}

TEST_F(PropertyReportTest, PropertySetStepThatThrowsDoesNotEndTheRun) {
  PropertyReport throwing(
      settings, user, sink,
      {[](const QString&, int, ReportValues&, ReportSink& s, const std::function<void()>&) -> bool {
         s.appendLine(QStringLiteral("Media file"));
         throw std::runtime_error("bad stream");
       },
       fake.readers().getLinkFileInfo});

  EXPECT_EQ(throwing.UpdateFileSummary(plainFile(QStringLiteral("a.avi"))), 1);

  EXPECT_EQ(sink.lines[3], QStringLiteral("Media file"));
  EXPECT_EQ(count(QStringLiteral("詳細プロパティが取得できません")), 1);
  EXPECT_TRUE(user.errors.isEmpty());
}

} // namespace
