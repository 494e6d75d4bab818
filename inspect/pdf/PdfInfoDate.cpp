#include "PdfInfoDate.h"

#include "ReportDateText.h"

#include <QRegularExpression>

namespace {

int windowedYear(int twoDigits, int currentYear) {
  const int first = currentYear - 50;
  return first + ((twoDigits - first) % 100 + 100) % 100;
}

QString monthFirst(const QRegularExpressionMatch& m, int currentYear) {
  const QString yearText = m.captured(3);
  const int year =
      yearText.size() == 2 ? windowedYear(yearText.toInt(), currentYear) : yearText.toInt();
  return reportDateText(year, m.captured(1).toInt(), m.captured(2).toInt(), m.captured(4).toInt(),
                        m.captured(5).toInt(), m.captured(6).toInt());
}

QString iso(const QRegularExpressionMatch& m) {
  return reportDateText(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                        m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
}

QString cLocale(const QRegularExpressionMatch& m) {
  static const QString months = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
  const int month = int(months.indexOf(m.captured(1))) / 3 + 1;
  return reportDateText(m.captured(6).toInt(), month, m.captured(2).toInt(), m.captured(3).toInt(),
                        m.captured(4).toInt(), m.captured(5).toInt());
}

} // namespace

QString pdfInfoDate(const QString& text, int currentYear) {
  // \d is ASCII only here: full-width digits are no date.
  static const QRegularExpression monthFirstForm(QStringLiteral(
      R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4}) +(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\z)"));
  static const QRegularExpression isoForm(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:Z|[+-]\d{2}(?::?\d{2})?)?\z)"));
  static const QRegularExpression cLocaleForm(
      QStringLiteral(R"(^(?:Sun|Mon|Tue|Wed|Thu|Fri|Sat) )"
                     R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) +(\d{1,2}) )"
                     R"((\d{2}):(\d{2}):(\d{2}) (\d{4})(?: +\S+)?\z)"));

  if (const auto m = monthFirstForm.match(text); m.hasMatch())
    return monthFirst(m, currentYear);
  if (const auto m = isoForm.match(text); m.hasMatch())
    return iso(m);
  if (const auto m = cLocaleForm.match(text); m.hasMatch())
    return cLocale(m);
  return QString();
}
