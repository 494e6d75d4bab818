// libFuzzer target: pdfinfo's output lines through the line handler, and
// every line through both date readers and the full-width mapping. Besides
// crashes it stops at a date that is not a real moment in the report's form.
#include "ReportValues.h"
#include "pdf/PdfInfoDate.h"
#include "pdf/PdfInfoLineHandler.h"
#include "pdf/PdfLibraryDate.h"
#include "pdf/ZenToHan.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkDate(const QString& date) {
  if (date.isEmpty())
    return;
  const bool wellFormed =
      date.size() == 19 && date[4] == u'/' && date[10] == u' ' &&
      QDate::fromString(date.left(10), QStringLiteral("yyyy/MM/dd")).isValid() &&
      QTime::fromString(date.mid(11), QStringLiteral("HH:mm:ss")).isValid();
  if (!wellFormed)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first two bytes choose the current year, which places two-digit years.
  if (size < 2)
    return 0;
  const int currentYear = 1900 + (data[0] | data[1] << 8) % 300;
  const QString output =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

  ReportValues values;
  PdfInfoLineHandler handler(values, currentYear);
  for (const QString& line : output.split(u'\n')) {
    handler.JvCreateProcess1Read(line);
    checkDate(pdfInfoDate(line, currentYear));
    checkDate(pdfLibraryDate(line));
    if (ZenToHan(line).size() != line.size())
      std::abort();
  }
  handler.finish();
  checkDate(values.contentssakuseidateStr);
  checkDate(values.zenkaihozondateStr);
  return 0;
}
