#include "ReportDateText.h"

#include <QDate>
#include <QTime>

QString reportDateText(int year, int month, int day, int hour, int minute, int second) {
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  if (year < 1 || year > 9999 || !date.isValid() || !time.isValid())
    return QString();
  return QStringLiteral("%1/%2/%3 %4:%5:%6")
      .arg(year, 4, 10, QLatin1Char('0'))
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(day, 2, 10, QLatin1Char('0'))
      .arg(hour, 2, 10, QLatin1Char('0'))
      .arg(minute, 2, 10, QLatin1Char('0'))
      .arg(second, 2, 10, QLatin1Char('0'));
}
