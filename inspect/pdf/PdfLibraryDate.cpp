#include "PdfLibraryDate.h"

#include "ReportDateText.h"

#include <QStringView>

namespace {

// The number written by the ASCII digits of the view; -1 when anything else is there.
int digitsAt(QStringView text, qsizetype from, qsizetype count) {
  if (from + count > text.size())
    return -1;
  int value = 0;
  for (const QChar c : text.mid(from, count)) {
    if (c < u'0' || c > u'9')
      return -1;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

} // namespace

QString pdfLibraryDate(const QString& item) {
  QStringView text(item);
  if (text.startsWith(u"D:"))
    text = text.mid(2);
  const int year = digitsAt(text, 0, 4);
  const int month = digitsAt(text, 4, 2);
  const int day = digitsAt(text, 6, 2);
  const int hour = digitsAt(text, 8, 2);
  const int minute = digitsAt(text, 10, 2);
  const int second = digitsAt(text, 12, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
    return QString();
  return reportDateText(year, month, day, hour, minute, second);
}
