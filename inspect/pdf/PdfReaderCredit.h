#pragma once

#include <QString>
#include <QStringList>

// Which PDF reader the property report uses on this machine and its version,
// for the credits of the About box.
struct PdfReaderCredit {
  enum class Reader { PdfInfo, Library };
  Reader reader = Reader::Library;
  // pdfinfo's full path; empty for the library.
  QString program;
  // "22.12.0"; empty when pdfinfo does not tell it.
  QString version;
  // pdfinfo's own rights lines ("Copyright ..."); none for the library.
  QStringList notice;
};

// Asks pdfinfo for its version (-v) when pdfinfo is the reader; waits at
// most a few seconds for it.
PdfReaderCredit pdfReaderCredit(const QString& exeDirPath);

// The version in pdfinfo's version text ("pdfinfo version 4.05 ..."); empty
// when it names none.
QString pdfInfoVersion(const QString& versionText);
// The rights lines of pdfinfo's version text, trimmed, in their order.
QStringList pdfInfoNotice(const QString& versionText);
