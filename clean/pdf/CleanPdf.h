#pragma once

#include "CleanWriter.h"

#include <QByteArray>

// The clean copy of a PDF in memory, as writeCleanPdf makes it.
struct CleanPdf {
  QByteArray bytes;
  WriterOutcome outcome;
};
CleanPdf cleanPdfBytes(const QByteArray& original, const CleanOptions& options);
