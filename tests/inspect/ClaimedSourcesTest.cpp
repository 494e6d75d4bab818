#include "ClaimedSources.h"
#include "ReportFailure.h"
#include "ReportValues.h"
#include "TDropSettings.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Each fake reader writes down what it was asked into one shared log.
struct CallLog {
  QStringList calls;
};

class FakeOffice : public OfficeReader {
public:
  FakeOffice(CallLog& log, bool opens)
      : log_(log)
      , opens_(opens) {}
  bool ReadExcelProperties(const QString&, ReportValues&) override { return called("Excel"); }
  bool ReadWordProperties(const QString&, ReportValues&) override { return called("Word"); }
  bool ReadPowerPointProperties(const QString&, ReportValues&) override {
    return called("PowerPoint");
  }

private:
  bool called(const char* what) {
    log_.calls << QString::fromLatin1(what);
    return opens_;
  }
  CallLog& log_;
  bool opens_;
};

class FakeBridge : public OfficeBridge {
public:
  explicit FakeBridge(CallLog& log)
      : log_(log) {}
  void ReadCalcProperties(const QString&, ReportValues&) override { log_.calls << u"Calc"_qs; }
  void ReadWriterProperties(const QString&, ReportValues&) override { log_.calls << u"Writer"_qs; }

private:
  CallLog& log_;
};

class FakePdf : public PdfReader {
public:
  explicit FakePdf(CallLog& log)
      : log_(log) {}
  void read(const QString&, ReportValues&) override { log_.calls << u"Pdf"_qs; }

private:
  CallLog& log_;
};

struct Row {
  const char* name;
  ExtensionGroup group;
  const char16_t* ext;
  bool standInOpens;
  bool withBridge;
  QStringList calls;
  bool fails;
};

TEST(ClaimedSourcesTest, TriesTheStandInThenTheBridgeAndFailsWhenNeitherReads) {
  const Row rows[] = {
      {"xlsx opened", ExtensionGroup::Spreadsheet, u".XLSX", true, true, {u"Excel"_qs}, false},
      {"xlsx to calc",
       ExtensionGroup::Spreadsheet,
       u".XLSX",
       false,
       true,
       {u"Excel"_qs, u"Calc"_qs},
       false},
      {"ods skips excel", ExtensionGroup::Spreadsheet, u".ODS", true, true, {u"Calc"_qs}, false},
      {"docx to writer",
       ExtensionGroup::TextDocument,
       u".DOCX",
       false,
       true,
       {u"Word"_qs, u"Writer"_qs},
       false},
      {"odt skips word", ExtensionGroup::TextDocument, u".ODT", true, true, {u"Writer"_qs}, false},
      {"doc unopened, no bridge",
       ExtensionGroup::TextDocument,
       u".DOC",
       false,
       false,
       {u"Word"_qs},
       true},
      {"odt, no bridge", ExtensionGroup::TextDocument, u".ODT", true, false, {}, true},
      {"pptx opened",
       ExtensionGroup::Presentation,
       u".PPTX",
       true,
       true,
       {u"PowerPoint"_qs},
       false},
      {"pptx unopened",
       ExtensionGroup::Presentation,
       u".PPTX",
       false,
       true,
       {u"PowerPoint"_qs},
       true},
      {"pdf", ExtensionGroup::Pdf, u".PDF", true, true, {u"Pdf"_qs}, false},
  };
  TDropSettings settings;
  settings.LangNum = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CallLog log;
    ClaimedSources::Readers readers;
    readers.pdf = std::make_unique<FakePdf>(log);
    readers.office = std::make_unique<FakeOffice>(log, row.standInOpens);
    if (row.withBridge)
      readers.bridge = std::make_unique<FakeBridge>(log);
    ClaimedSources sources(settings, std::move(readers));
    ReportValues values;
    const QString file = u"/d/plan"_qs + QString::fromUtf16(row.ext).toLower();

    bool failed = false;
    try {
      sources.read(row.group, QString::fromUtf16(row.ext), file, values);
    } catch (const ReportFailure& failure) {
      failed = true;
      EXPECT_EQ(failure.text(), u"Could not read the properties\n"_qs + file);
    }

    EXPECT_EQ(log.calls, row.calls);
    EXPECT_EQ(failed, row.fails);
  }
}

TEST(ClaimedSourcesTest, ClaimsOnlyTheGroupsItHasAReaderFor) {
  TDropSettings settings;
  CallLog log;
  ClaimedSources none(settings, {});
  ClaimedSources bridgeOnly(settings, {nullptr, nullptr, std::make_unique<FakeBridge>(log)});

  for (ExtensionGroup group : {ExtensionGroup::Pdf, ExtensionGroup::Spreadsheet,
                               ExtensionGroup::Presentation, ExtensionGroup::Other})
    EXPECT_FALSE(none.reads(group));
  EXPECT_TRUE(bridgeOnly.reads(ExtensionGroup::TextDocument));
  EXPECT_FALSE(bridgeOnly.reads(ExtensionGroup::Presentation));
  EXPECT_FALSE(bridgeOnly.reads(ExtensionGroup::Pdf));
}

} // namespace
