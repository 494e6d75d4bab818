/*
 * Reads the PDF within PdfLimits::FileBytes, cleans its bytes with cleanPdfBytes and writes the
 * copy only when cleaning succeeded. A failed read returns its error with no copy.
 */
#include "WriteCleanPdf.h"

#include "CleanPdf.h"
#include "CopyFiles.h"
#include "findings/pdf/PdfData.h"

WriterOutcome writeCleanPdf(const QString& source, const QString& target,
                            const CleanOptions& options) {
  const FileBytes original = readOriginal(source, PdfLimits::FileBytes);
  if (!original.error.en.isEmpty())
    return {original.error, {}};
  CleanPdf clean = cleanPdfBytes(original.bytes, options);
  if (clean.outcome.ok())
    clean.outcome.error = writeCopy(target, clean.bytes);
  return clean.outcome;
}
