/*
 * Reads the parts of one OpenDocument package against a byte total shared by its readers, and
 * appends findings to the shared list.
 */
#include "OdfScan.h"

#include "FormatError.h"
#include "office/ZipArchive.h"

QByteArray OdfScan::read(const QString& part) {
  QByteArray bytes = zip.read(part).value_or(QByteArray());
  bytesRead += bytes.size();
  // The check runs after reading, so the part that crosses the limit is read in full before the
  // throw.
  if (bytesRead > kMaxBytes)
    throw FormatError("package holds more than the inspection reads");
  return bytes;
}

void OdfScan::add(FindingCategory category, const FindingText& what, const QString& value,
                  const QString& part, const FindingText& risk, int count) {
  findings.append(Finding{category, what, value, part, risk, count});
}
