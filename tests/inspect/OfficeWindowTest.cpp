#include "PropertyChecker.h"
#include "RecordingUserPort.h"
#include "ReportTestSupport.h"
#include "TDropSettings.h"
#include "TFPrptyFrm.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

using namespace Qt::StringLiterals;

const auto* const zone = ::testing::AddGlobalTestEnvironment(new FixedZone);

QString sample(const QString& name) {
  return QStringLiteral(TESSALY_TEST_DATA) + u"/office/"_s + name;
}

} // namespace

// Takes the files the window hands to the desktop, in place of the desktop.
class DesktopRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> urls;
public slots:
  void open(const QUrl& url) { urls << url; }
};

namespace {

// The property window with the sources of the program, on Office documents
// written by a real office.
class OfficeWindowTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  FakeReaders fake;
  DesktopRecorder desktop;
  std::optional<PropertyChecker> checker;

  void SetUp() override {
    // A document the stand-in cannot open goes on to the office: the tests' own.
    qputenv("XDG_CACHE_HOME", TESSALY_TEST_CACHE);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QDesktopServices::setUrlHandler(u"file"_s, &desktop, "open");
    settings.IniFilePath = dir.file(u"tessaly.ini"_s);
    checker.emplace(settings, user, fake.readers());
  }
  void TearDown() override {
    checker.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QLocale::setDefault(QLocale::c());
  }

  // A copy of a sample under another name, so that every extension is tried.
  QString copy(const QString& from, const QString& to) {
    QFile::copy(sample(from), dir.file(to));
    return dir.file(to);
  }
  QStringList memoLines() const {
    return checker->window()->findChild<QPlainTextEdit*>(u"JvMemo1"_s)->toPlainText().split(u'\n');
  }
  QString counter() const { return checker->window()->findChild<QLineEdit*>(u"Edit1"_s)->text(); }
};

TEST_F(OfficeWindowTest, EveryOfficeExtensionGetsItsPropertyBlock) {
  const std::pair<const char16_t*, const char16_t*> files[] = {
      {u"sample.xlsx", u"a.XLSX"}, {u"sample.xls", u"b.XLS"},   {u"sample.xlsm", u"c.XLSM"},
      {u"sample.docx", u"d.DOCX"}, {u"sample.doc", u"e.doc"},   {u"sample.docm", u"f.DocM"},
      {u"sample.pptx", u"g.PPTX"}, {u"sample.pptm", u"h.pptm"},
  };
  for (const auto& [from, to] : files) {
    SCOPED_TRACE(QString::fromUtf16(to).toStdString());
    checker->filePropertyCheck(8, copy(QString::fromUtf16(from), QString::fromUtf16(to)));
    const QStringList lines = memoLines();
    const qsizetype start = lines.lastIndexOf(u"ファイル名："_s + QString::fromUtf16(to));
    ASSERT_GE(start, 0);
    const QStringList block = lines.mid(start + 2, 16);
    EXPECT_EQ(block.first(), u"【説明】"_s);
    EXPECT_EQ(block[1], u"  タイトル： 「秘」企画書"_s);
    EXPECT_EQ(block[2], u"  表題： 新製品の計画"_s);
    EXPECT_EQ(block[3], u"  タグ： kw1"_s);
    EXPECT_EQ(block[5], u"  コメント： Comment C"_s);
    EXPECT_EQ(block[7], u"  作成者： 山田 太郎"_s);
    EXPECT_EQ(block[8], u"  前回保存者： Saver B"_s);
    EXPECT_EQ(block[9], u"  改訂番号： 7"_s);
    EXPECT_EQ(block[10], u"  バージョン番号： "_s);
    EXPECT_EQ(block[14], u"  コンテンツの作成日時： 2024/03/05 9:05"_s);
    EXPECT_EQ(block[15], u"  前回の保存日時： 2024/03/06 19:20"_s);
    EXPECT_EQ(lines.mid(start + 18, 2), (QStringList{QString(), u"【ファイル】"_s}));
  }
  EXPECT_EQ(counter(), u"8"_s);
  EXPECT_TRUE(user.errors.isEmpty());
  EXPECT_TRUE(fake.propertySetCalls.isEmpty());
}

TEST_F(OfficeWindowTest, ADocumentThatCannotBeOpenedEndsTheRunNamingIt) {
  checker->filePropertyCheck(8, copy(u"sample.docx"_s, u"ok.docx"_s));
  const QString files[] = {
      dir.write(u"random.pptx"_s, "not a presentation"),
      copy(u"sample.xlsx"_s, u"workbook.pptx"_s),
      dir.write(u"random.docx"_s, "not a document"),
  };
  for (const QString& file : files) {
    user.errors.clear();
    checker->filePropertyCheck(8, file);
    // The office, which the text document goes on to, adds its reason.
    ASSERT_EQ(user.errors.size(), 1);
    EXPECT_TRUE(user.errors[0].startsWith(u"プロパティを読み取れませんでした\n"_s + file))
        << user.errors[0].toStdString();
    EXPECT_EQ(memoLines().last(), QString(49, u'*'));
  }
  EXPECT_EQ(counter(), u"1"_s);
}

TEST_F(OfficeWindowTest, OpExcelFlgShowsTheWorkbookAndChangesNeitherLinesNorFile) {
  const QString workbook = copy(u"sample.xlsx"_s, u"book.xlsx"_s);
  const QString document = copy(u"sample.docx"_s, u"plan.docx"_s);
  const QDateTime modified = QFileInfo(workbook).lastModified();

  checker->filePropertyCheck(8, workbook);
  checker->filePropertyCheck(8, document);
  const QStringList withoutFlag = memoLines();
  EXPECT_TRUE(desktop.urls.isEmpty());

  settings.OpExcel_Flg = true;
  checker->filePropertyCheck(8, workbook);
  checker->filePropertyCheck(8, document);
  const QStringList lines = memoLines();
  EXPECT_EQ(lines.mid(withoutFlag.size()), withoutFlag);
  EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(workbook)});
  EXPECT_EQ(QFileInfo(workbook).lastModified(), modified);
}

} // namespace

#include "OfficeWindowTest.moc"
