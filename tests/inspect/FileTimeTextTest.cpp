#include "FileTimeText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr uint64_t TicksPerSecond = 10'000'000;
constexpr uint64_t MaxFileTime = std::numeric_limits<int64_t>::max();

TEST(FileTimeText, ShiftsByTheOffsetAndWritesWithoutLeadingZeros) {
  // 2024-03-05 00:05:00 UTC is 13354070700 seconds after 1601-01-01.
  const uint64_t march5 = 13354070700ull * TicksPerSecond;
  const struct {
    uint64_t fileTime;
    int offset;
    QString expected;
  } rows[] = {
      {march5, 9 * 3600, QStringLiteral("2024/3/5 9:5:0")},
      {march5, -3600, QStringLiteral("2024/3/4 23:5:0")},
      {march5 + 9'999'999, 0, QStringLiteral("2024/3/5 0:5:0")},
      {0, 0, QStringLiteral("1601/1/1 0:0:0")},
      {0, 3600, QStringLiteral("1601/1/1 1:0:0")},
      {0, -1, QString()},
      {MaxFileTime, 0, QStringLiteral("30828/9/14 2:48:5")},
      {MaxFileTime, 1, QString()},
      {MaxFileTime + 1, -3600, QString()},
  };
  for (const auto& row : rows)
    EXPECT_EQ(fileTimeText(row.fileTime, row.offset), row.expected)
        << row.fileTime << " " << row.offset;
}

} // namespace
