#include "FileTimeText.h"

#include <QDate>
#include <QDateTime>

#include <limits>

namespace {
constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t SecondsPerDay = 86'400;
} // namespace

QString fileTimeText(uint64_t fileTime, int utcOffsetSeconds) {
  constexpr auto Max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (fileTime > Max)
    return QString();
  const int64_t shift = int64_t{utcOffsetSeconds} * TicksPerSecond;
  const auto time = static_cast<int64_t>(fileTime);
  if ((shift < 0 && time < -shift) ||
      (shift > 0 && time > std::numeric_limits<int64_t>::max() - shift))
    return QString();
  const int64_t seconds = (time + shift) / TicksPerSecond;
  const QDate date = QDate(1601, 1, 1).addDays(seconds / SecondsPerDay);
  const int64_t inDay = seconds % SecondsPerDay;
  return QStringLiteral("%1/%2/%3 %4:%5:%6")
      .arg(date.year())
      .arg(date.month())
      .arg(date.day())
      .arg(inDay / 3600)
      .arg(inDay / 60 % 60)
      .arg(inDay % 60);
}

QString fileTimeTextNow(uint64_t fileTime) {
  return fileTimeText(fileTime, QDateTime::currentDateTime().offsetFromUtc());
}
