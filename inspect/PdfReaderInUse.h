#pragma once

#include <QString>
#include <QStringList>

// The PDF reader that the property report uses, as the About box names it:
// poppler's pdfinfo program when there is one, else the poppler library.
struct PdfReaderInUse {
  enum class Kind { PdfInfo, Library };

  Kind kind = Kind::Library;
  QString path;       // the pdfinfo program; empty for the library
  QString version;    // as the reader reports it, "22.02.0"
  QStringList notice; // the reader's own rights lines

  static PdfReaderInUse find(const QString& exeDirPath);
  // What "pdfinfo -v" printed, taken apart.
  static PdfReaderInUse fromPdfInfoOutput(const QString& path, const QString& output);
};
