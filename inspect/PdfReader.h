#pragma once

#include <QString>

struct ReportValues;

// The PDF source of the report: pdfinfo when it exists, else the PDF library.
// Fills what it can; a failure it does not guard throws ReportFailure.
class PdfReader {
public:
  virtual ~PdfReader() = default;
  virtual void read(const QString& fileName, ReportValues& values) = 0;
};
