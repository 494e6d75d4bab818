#include "NativePath.h"

#include <gtest/gtest.h>

namespace {

TEST(NativePath, OnlyNamesThatRoundTripComeBack) {
  struct Case {
    const char* label;
    std::string_view bytes;
    bool representable;
  };
  const Case cases[] = {
      {"ascii", "report.docx", true},
      {"japanese",
       "\xE7\xA7\x98"
       "report",
       true},
      {"beyond the BMP", "\xF0\x9F\x93\x84", true},
      {"latin-1 byte", "caf\xE9", false},
      {"overlong slash",
       "a\xC0\xAF"
       "b",
       false},
      {"encoded surrogate", "\xED\xA0\x80", false},
      {"cut sequence", "\xE7\xA7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<QString> text = fromNativePath(c.bytes);
    ASSERT_EQ(text.has_value(), c.representable);
    if (text) {
      EXPECT_EQ(toNativePath(*text).toStdString(), std::string(c.bytes));
    }
  }
}

TEST(NativePath, NulInsideLeavesNothingToActOn) {
  EXPECT_TRUE(
      toNativePath(QStringLiteral("/tmp/a") + QChar(u'\0') + QStringLiteral("b")).isEmpty());
}

} // namespace
