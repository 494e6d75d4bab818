#include "AnsiCodePage.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodePage, WindowsCodePageOfTheLocaleElseOfTheInterfaceLanguage) {
  const struct {
    const char* locale;
    int langNum;
    int expected;
  } rows[] = {
      {"ja_JP.UTF-8", 1, 932},
      {"ja", 1, 932},
      {"zh_CN.UTF-8", 0, 936},
      {"zh_SG", 0, 936},
      {"zh_TW.UTF-8", 0, 950},
      {"zh_HK.Big5-HKSCS", 0, 950},
      {"ko_KR.EUC-KR", 0, 949},
      {"ru_RU.UTF-8", 0, 1251},
      {"uk_UA.UTF-8", 0, 1251},
      {"de_DE.UTF-8", 0, 1252},
      {"en_US", 0, 1252},
      {"sr_RS@latin", 0, 1252},
      {"C", 0, 932},
      {"C", 1, 1252},
      {"POSIX", 0, 932},
      {"C.UTF-8", 0, 932},
      {"C.UTF-8", 1, 1252},
      {"", 0, 932},
      {"", 1, 1252},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ansiCodePageOf(QString::fromLatin1(row.locale), row.langNum), row.expected)
        << row.locale << " " << row.langNum;
}

// The locale of character handling: LC_ALL, else LC_CTYPE, else LANG.
TEST(AnsiCodePage, LocaleComesFromTheEnvironmentInItsOrderOfPrecedence) {
  const ScopedLocale cleared("");
  EXPECT_EQ(ansiCodePage(1), 1252);
  qputenv("LANG", "ko_KR.UTF-8");
  EXPECT_EQ(ansiCodePage(1), 949);
  qputenv("LC_CTYPE", "ru_RU.UTF-8");
  EXPECT_EQ(ansiCodePage(1), 1251);
  qputenv("LC_ALL", "ja_JP.UTF-8");
  EXPECT_EQ(ansiCodePage(1), 932);
}

} // namespace
