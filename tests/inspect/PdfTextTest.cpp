#include "QtPrinters.h"
#include "ReportValuesList.h"
#include "pdf/PdfInfoDate.h"
#include "pdf/PdfInfoLineHandler.h"
#include "pdf/PdfLibraryDate.h"
#include "pdf/PdfReaderCredit.h"
#include "pdf/ZenToHan.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(ZenToHanTest, MapsFullWidthLettersDigitsAndTheListedSignsOnly) {
  struct Row {
    const char* name;
    const char16_t* in;
    const char16_t* out;
  };
  const Row rows[] = {
      {"letters and digits", u"ＡＢＣ１２３ａｚ", u"ABC123az"},
      {"signs inside the shifted block", u"：；＜＞？＠［＼］＾＿｀", u":;<>?@[\\]^_`"},
      {"signs of the table", u"　．，－＋”’！＃＄％＆（）｛｝＊", u" .,-+\"'!#$%&(){}*"},
      {"closing quotes only", u"“a” ‘b’", u"“a\" ‘b'"},
      {"unlisted full-width signs stay", u"＂＇｜～／", u"＂＇｜～／"},
      {"everything else stays", u"報告書 ｶﾅ ①", u"報告書 ｶﾅ ①"},
      {"mixed", u"第１版（改）：ＯＫ！", u"第1版(改):OK!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ZenToHan(QString::fromUtf16(row.in)), QString::fromUtf16(row.out));
  }
}

struct DateRow {
  const char* name;
  const char16_t* text;
  const char16_t* expected;
};

TEST(PdfInfoDateTest, ReadsMonthFirstIsoAndCLocaleFormsAndNothingElse) {
  const DateRow rows[] = {
      {"month first", u"03/05/24 09:05:07", u"2024/03/05 09:05:07"},
      {"single digits, four-digit year", u"3/5/2024 9:5:7", u"2024/03/05 09:05:07"},
      {"no seconds", u"12/31/99 23:59", u"1999/12/31 23:59:00"},
      {"first year of the window", u"01/01/76 00:00:00", u"1976/01/01 00:00:00"},
      {"last year of the window", u"12/31/75 00:00:00", u"2075/12/31 00:00:00"},
      {"iso with hour zone", u"2024-03-05T09:05:07+09", u"2024/03/05 09:05:07"},
      {"iso with minute zone", u"2024-03-05T09:05:07-05:30", u"2024/03/05 09:05:07"},
      {"iso in utc", u"2024-03-05T09:05:07Z", u"2024/03/05 09:05:07"},
      {"iso without zone", u"2024-03-05T09:05:07", u"2024/03/05 09:05:07"},
      {"c locale with zone", u"Tue Mar  5 09:05:07 2024 JST", u"2024/03/05 09:05:07"},
      {"c locale without zone", u"Sun Dec 31 23:59:59 2023", u"2023/12/31 23:59:59"},
      {"no such day", u"02/30/24 09:05:07", u""},
      {"no such month", u"13/01/24 09:05:07", u""},
      {"no such hour", u"2024-03-05T24:00:00Z", u""},
      {"weekday spelt out", u"Tuesday, March 5, 2024 09:05:07", u""},
      {"year first with slashes", u"2024/03/05 09:05:07", u""},
      {"raw pdf date", u"D:20240305090507+09'00'", u""},
      {"full-width digits", u"０３/０５/２４ ０９:０５:０７", u""},
      {"trailing text", u"03/05/24 09:05:07 PM", u""},
      {"trailing line break", u"2024-03-05T09:05:07Z\n", u""},
      {"empty", u"", u""},
  };
  for (const DateRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pdfInfoDate(QString::fromUtf16(row.text), 2026), QString::fromUtf16(row.expected));
  }
}

TEST(PdfInfoDateTest, TwoDigitYearsFollowTheCurrentYear) {
  EXPECT_EQ(pdfInfoDate(u"03/05/24 09:05:07"_qs, 1960), u"1924/03/05 09:05:07"_qs);
  EXPECT_EQ(pdfInfoDate(u"03/05/24 09:05:07"_qs, 2073), u"2024/03/05 09:05:07"_qs);
  EXPECT_EQ(pdfInfoDate(u"03/05/24 09:05:07"_qs, 2075), u"2124/03/05 09:05:07"_qs);
}

TEST(PdfLibraryDateTest, ReadsTheDigitsByPlaceAndLeavesTheZoneOut) {
  const DateRow rows[] = {
      {"zone east", u"D:20240305090507+09'00'", u"2024/03/05 09:05:07"},
      {"zone west", u"D:20240305090507-05'00'", u"2024/03/05 09:05:07"},
      {"utc", u"D:20240305090507Z", u"2024/03/05 09:05:07"},
      {"no zone", u"D:20240305090507", u"2024/03/05 09:05:07"},
      {"without D:", u"20240305090507+09'00'", u"2024/03/05 09:05:07"},
      {"leap day", u"D:20240229120000", u"2024/02/29 12:00:00"},
      {"no leap day", u"D:20230229120000", u""},
      {"no seconds", u"D:202403050905", u""},
      {"year only", u"D:2024", u""},
      {"no such month", u"D:20241305090507", u""},
      {"not digits", u"D:2024-03-05T09:05", u""},
      {"empty", u"", u""},
  };
  for (const DateRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pdfLibraryDate(QString::fromUtf16(row.text)), QString::fromUtf16(row.expected));
  }
}

TEST(PdfInfoLineHandlerTest, FillsTheValuesOfTheKnownLines) {
  struct Row {
    const char* name;
    QStringList lines;
    ReportValues expected;
    bool delivered;
  };
  auto with = [](auto setter) {
    ReportValues v;
    setter(v);
    return v;
  };
  const Row rows[] = {
      {"full-width title",
       {u"Title:           ＡＢＣ１２３"_qs},
       with([](ReportValues& v) { v.TitleStr = u"ABC123"_qs; }),
       true},
      {"lower and upper case prefixes, blanks trimmed",
       {u"title: a b \t"_qs, u"SUBJECT:\tＳ"_qs, u"aUtHoR:  Ann  "_qs},
       with([](ReportValues& v) {
         v.TitleStr = u"a b"_qs;
         v.hyoudaiStr = u"S"_qs;
         v.sakuseisyaStr = u"Ann"_qs;
       }),
       true},
      {"creator then producer",
       {u"Creator: Word"_qs, u"Producer: Acrobat"_qs},
       with([](ReportValues& v) { v.programumeiStr = u"Word/Acrobat"_qs; }),
       true},
      {"producer alone",
       {u"Producer: Ａcrobat"_qs},
       with([](ReportValues& v) { v.programumeiStr = u"Acrobat"_qs; }),
       true},
      {"empty producer adds nothing",
       {u"Creator: Word"_qs, u"Producer:   "_qs},
       with([](ReportValues& v) { v.programumeiStr = u"Word"_qs; }),
       true},
      {"a creator after the producer is text of the producer",
       {u"Producer: Acrobat"_qs, u"Creator: Word"_qs},
       with([](ReportValues& v) { v.programumeiStr = u"Acrobat\nCreator: Word"_qs; }),
       true},
      {"version is not mapped, a key is taken once",
       {u"Title: a"_qs, u"Title: b"_qs, u"PDF version:    1.7"_qs},
       with([](ReportValues& v) {
         v.versionbangouStr = u"PDF-1.7"_qs;
         v.TitleStr = u"a\nTitle: b"_qs;
       }),
       true},
      {"a producer holding an author line leaves the author",
       {u"Author:          Ann Lee"_qs, u"Creator:         Word"_qs, u"Producer:        Acrobat"_qs,
        u"Author: nobody"_qs, u"Tagged:          no"_qs, u"PDF version:     1.7"_qs},
       with([](ReportValues& v) {
         v.sakuseisyaStr = u"Ann Lee"_qs;
         v.programumeiStr = u"Word/Acrobat\nAuthor: nobody"_qs;
         v.versionbangouStr = u"PDF-1.7"_qs;
       }),
       true},
      {"fixed lines inside a string are its text",
       {u"Title: x"_qs, u"PDF version: 9.9"_qs, u"Pages: 1"_qs, u"Subject: s"_qs, u"more"_qs,
        u"Custom Metadata: no"_qs, u"Pages: 2"_qs, u"PDF version: 1.4"_qs},
       with([](ReportValues& v) {
         v.TitleStr = u"x\nPDF version: 9.9\nPages: 1"_qs;
         v.hyoudaiStr = u"s\nmore"_qs;
         v.versionbangouStr = u"PDF-1.4"_qs;
       }),
       true},
      {"dates, one unreadable",
       {u"CreationDate:   03/05/24 09:05:07"_qs, u"ModDate: ０３/０５/２４ ０９:０５:０７"_qs},
       with([](ReportValues& v) { v.contentssakuseidateStr = u"2024/03/05 09:05:07"_qs; }),
       true},
      {"empty title still counts as delivered", {u"Title:"_qs}, ReportValues{}, true},
      {"other lines are ignored",
       {u"Command Line Error: Incorrect password"_qs, u"Keywords: k"_qs, u" Title: x"_qs,
        u"Titles x"_qs, u"Pages: 3"_qs, u""_qs},
       ReportValues{},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReportValues values;
    PdfInfoLineHandler handler(values, 2026);
    for (const QString& line : row.lines)
      handler.JvCreateProcess1Read(line);
    handler.finish();
    EXPECT_EQ(valuesList(values), valuesList(row.expected));
    EXPECT_EQ(handler.deliveredValue(), row.delivered);
  }
}

TEST(PdfReaderCreditTest, VersionIsTakenFromTheVersionText) {
  EXPECT_EQ(pdfInfoVersion(u"pdfinfo version 22.12.0\nCopyright 2005-2022"_qs), u"22.12.0"_qs);
  EXPECT_EQ(pdfInfoVersion(u"pdfinfo version 4.05 [www.example.com]\n"_qs), u"4.05"_qs);
  EXPECT_EQ(pdfInfoVersion(u"Usage: pdfinfo [options] <PDF-file>"_qs), QString());
}

} // namespace
