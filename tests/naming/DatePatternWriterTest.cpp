#include "DatePatternWriter.h"

#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2023, 12, 15), QTime(14, 5, 9));

struct WriteCase {
  const char* pattern;
  const char* expected;
};

TEST(DatePatternWriter, WritesTokensQuotesAndOtherCharacters) {
  const WriteCase cases[] = {
      {"_yymmdd", "_231215"},
      {"(yyyymmdd)", "(20231215)"},
      {"_YYMMDD", "_231215"},
      {"_Yy_mM_Dd", "_23_12_15"},
      {"hhnnss", "140509"},
      {"_hhmm", "_1405"},   // mm after hh: minutes
      {"hh_mm", "14_05"},   // literals between do not count
      {"hh'h'mm", "14h05"}, // nor does quoted text
      {"hhddmm", "141512"}, // the nearest token before is dd: month
      {"hhmmmm", "140512"}, // minutes, then month
      {"mmhh", "1214"},
      {"_old_yymmdd", "_old_231215"},
      {"yyy", "23y"},
      {"'yymmdd'_yy", "yymmdd_23"},
      {"\"dd\"dd", "dd15"},
      {"'open", "open"}, // an unclosed quote runs to the end
      {"「秘」yy-mm.dd ～", "「秘」23-12.15 ～"},
      {"", ""},
  };
  for (const WriteCase& c : cases) {
    const auto written = DatePatternWriter::write(QString::fromUtf8(c.pattern), Now);
    ASSERT_TRUE(written.has_value()) << c.pattern;
    EXPECT_EQ(*written, QString::fromUtf8(c.expected)) << c.pattern;
  }
}

TEST(DatePatternWriter, LeadingZerosAndAnInvalidDate) {
  const QDateTime early(QDate(2005, 1, 2), QTime(3, 4, 5));
  EXPECT_EQ(DatePatternWriter::write(QStringLiteral("yyyy yy mm dd hh nn ss"), early),
            QStringLiteral("2005 05 01 02 03 04 05"));
  EXPECT_FALSE(DatePatternWriter::write(QStringLiteral("yymmdd"), QDateTime()).has_value());
}

TEST(DatePatternWriter, PatternTestLooksForTwoLetterTokensInAnyCase) {
  for (const char* text : {"_yymmdd", "_MM", "(Dd)", "_hh", "NN", "_ss", "_address"})
    EXPECT_TRUE(DatePatternWriter::isPattern(QString::fromUtf8(text))) << text;
  for (const char* text : {"_bak", "(org)", "_v1", "_y_m_d", ""})
    EXPECT_FALSE(DatePatternWriter::isPattern(QString::fromUtf8(text))) << text;
}

} // namespace
