#pragma once

#include <QString>

struct ReportValues;

// The stand-in for the spreadsheet, text and presentation applications: each
// call says whether the document was opened and, when it was, fills every
// value but the version number.
class OfficeReader {
public:
  virtual ~OfficeReader() = default;
  virtual bool ReadExcelProperties(const QString& fileName, ReportValues& values) = 0;
  virtual bool ReadWordProperties(const QString& fileName, ReportValues& values) = 0;
  virtual bool ReadPowerPointProperties(const QString& fileName, ReportValues& values) = 0;
};
