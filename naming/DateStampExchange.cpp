#include "DateStampExchange.h"

#include "NumberingSuffix.h"

#include <optional>

namespace DateStampExchange {

namespace {

bool isNumber(QChar c) {
  const QChar::Category category = c.category();
  return category == QChar::Number_DecimalDigit || category == QChar::Number_Letter ||
         category == QChar::Number_Other;
}

std::optional<int> asciiDigit(QChar c) {
  if (c < QLatin1Char('0') || c > QLatin1Char('9'))
    return std::nullopt;
  return c.unicode() - u'0';
}

void cutOff(QString& base, qsizetype length, bool left) {
  if (left)
    base.remove(0, length);
  else
    base.chop(length);
}

// An old stamp without suffix: all numbers after its first character, and the
// new stamp greater at the first place where the two differ.
bool plainStampIsOlder(QStringView old, QStringView stamp) {
  for (qsizetype i = 1; i < old.size(); ++i) {
    if (!isNumber(old.at(i)))
      return false;
  }
  if (!isNumber(old.last()))
    return false;
  for (qsizetype i = 0; i < stamp.size(); ++i) {
    if (old.at(i) == stamp.at(i))
      continue;
    const std::optional<int> was = asciiDigit(old.at(i));
    const std::optional<int> now = asciiDigit(stamp.at(i));
    return was && now && *now > *was;
  }
  return false;
}

// An old stamp with suffix counts as older as soon as any one digit of the
// new stamp is greater.
bool suffixedStampIsOlder(QStringView old, QStringView stamp) {
  QString increases;
  for (qsizetype i = 0; i < stamp.size(); ++i) {
    if (old.at(i) == stamp.at(i))
      continue;
    const std::optional<int> was = asciiDigit(old.at(i));
    const std::optional<int> now = asciiDigit(stamp.at(i));
    if (!was || !now)
      return false;
    increases += QString::number(qMax(0, *now - *was));
  }
  bool ok = false;
  const int value = increases.toInt(&ok, 10);
  return ok && value > 0;
}

bool removePlain(QString& base, const QString& stamp, bool left) {
  const qsizetype length = stamp.size();
  if (length == 0 || base.size() < length)
    return false;
  const QStringView old = left ? QStringView(base).first(length) : QStringView(base).last(length);
  if (!plainStampIsOlder(old, stamp))
    return false;
  cutOff(base, length, left);
  return true;
}

bool removeSuffixed(QString& base, const QString& stamp, bool left) {
  const qsizetype length = stamp.size();
  if (length == 0 || base.size() < length + NumberingSuffix::Length ||
      !NumberingSuffix::endsWith(base))
    return false;
  const qsizetype oldLength = left ? length : length + NumberingSuffix::Length;
  const QStringView old =
      left ? QStringView(base).first(oldLength) : QStringView(base).last(oldLength);
  if (!suffixedStampIsOlder(old, stamp))
    return false;
  // On the left the suffix at the end of the base stays.
  cutOff(base, oldLength, left);
  return true;
}

} // namespace

bool removeOlder(QString& base, const QString& stamp, bool left, bool plainForm) {
  if (plainForm && removePlain(base, stamp, left))
    return true;
  return removeSuffixed(base, stamp, left);
}

} // namespace DateStampExchange
