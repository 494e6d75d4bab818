#include "office/OfficeStandIn.h"
#include "OfficePackageWriter.h"
#include "ReportTestSupport.h"
#include "ReportValues.h"
#include "TDropSettings.h"
#include "TempDir.h"
#include "office/OfficeValueText.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

const auto* const zone = ::testing::AddGlobalTestEnvironment(new FixedZone);

class OfficeStandInTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  QStringList opened;
  OfficeStandIn standIn{settings, [this](const QString& file) { opened << file; }};

  void SetUp() override { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(OfficeStandInTest, FillsEveryValueButTheVersionDatesInLocalTime) {
  const QString file = dir.write(u"plan.docx"_s, OfficePackageWriter().build());
  ReportValues values;
  ASSERT_TRUE(standIn.ReadWordProperties(file, values));

  EXPECT_EQ(values.TitleStr, u"Title T"_s);
  EXPECT_EQ(values.hyoudaiStr, u"Subject S"_s);
  EXPECT_EQ(values.tagStr, u"kw1 kw2"_s);
  EXPECT_EQ(values.bunruikoumokuStr, u"Category G"_s);
  EXPECT_EQ(values.commentStr, u"Comment C"_s);
  EXPECT_EQ(values.sakuseisyaStr, u"Author A"_s);
  EXPECT_EQ(values.zenkaihozonsyaStr, u"Saver B"_s);
  EXPECT_EQ(values.kaiteibangouStr, u"12"_s);
  EXPECT_TRUE(values.versionbangouStr.isEmpty());
  EXPECT_EQ(values.programumeiStr, u"Microsoft Office Word"_s);
  EXPECT_EQ(values.kaisyaStr, u"Company K"_s);
  EXPECT_EQ(values.managerStr, u"Manager M"_s);
  EXPECT_EQ(values.contentssakuseidateStr, u"2024/03/05 9:05"_s);
  EXPECT_EQ(values.zenkaihozondateStr, u"2024/03/06 19:20"_s);
}

TEST_F(OfficeStandInTest, DatesTakeTheShortFormOfTheLocale) {
  const QDateTime saved(QDate(2024, 3, 6), QTime(10, 20, 30), Qt::UTC);
  EXPECT_EQ(officeDateText(saved, QLocale(QLocale::Japanese, QLocale::Japan)),
            u"2024/03/06 19:20"_s);
  EXPECT_EQ(officeDateText(saved, QLocale(QLocale::English, QLocale::UnitedStates)),
            u"3/6/24 7:20 PM"_s);
  EXPECT_EQ(officeDateText(saved, QLocale(QLocale::German, QLocale::Germany)), u"06.03.24 19:20"_s);
  EXPECT_TRUE(officeDateText(QDateTime()).isEmpty());
}

TEST_F(OfficeStandInTest, ShowsOnlyAnOpenedSpreadsheetAndOnlyWithOpExcelFlg) {
  const QString workbook = dir.write(u"book.xlsx"_s, [] {
    OfficePackageWriter p;
    p.mainPart = u"xl/workbook.xml"_s;
    p.mainType = u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"_s;
    return p.build();
  }());
  const QString damaged = dir.write(u"damaged.xlsx"_s, "PK\x03\x04");
  const QString document = dir.write(u"plan.docx"_s, OfficePackageWriter().build());
  const QDateTime modified = QFileInfo(workbook).lastModified();

  struct Case {
    const char* name;
    bool flag;
    bool (OfficeReader::*read)(const QString&, ReportValues&);
    QString file;
    bool opens;
    QStringList shown;
  };
  const Case cases[] = {
      {"workbook, flag off", false, &OfficeReader::ReadExcelProperties, workbook, true, {}},
      {"workbook, flag on", true, &OfficeReader::ReadExcelProperties, workbook, true, {workbook}},
      {"damaged workbook", true, &OfficeReader::ReadExcelProperties, damaged, false, {}},
      {"text document", true, &OfficeReader::ReadWordProperties, document, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    settings.OpExcel_Flg = c.flag;
    ReportValues values;
    EXPECT_EQ((standIn.*c.read)(c.file, values), c.opens);
    EXPECT_EQ(opened, c.shown);
  }
  EXPECT_EQ(QFileInfo(workbook).lastModified(), modified);
}

} // namespace
