#pragma once

#include "PdfReader.h"

struct TDropSettings;

// The PDF source through the PDF library, in process: used where no pdfinfo
// exists. Reads the version and eight information items of the document.
class PdfLibraryReader : public PdfReader {
public:
  explicit PdfLibraryReader(const TDropSettings& settings)
      : settings_(settings) {}

  // Throws ReportFailure when the library cannot load the document or it is
  // locked by a user password, with the library's reason.
  void read(const QString& fileName, ReportValues& values) override {
    ReadPdfLibraryInfo(fileName, values);
  }
  void ReadPdfLibraryInfo(const QString& fileName, ReportValues& values);

private:
  const TDropSettings& settings_;
};
