#pragma once

#include <QString>

struct ReportValues;

// The office suite that reads what the stand-in could not open, and every
// OpenDocument file. A document it cannot read, or an office that cannot be
// started, ends the run: it throws ReportFailure.
class OfficeBridge {
public:
  virtual ~OfficeBridge() = default;
  virtual void ReadCalcProperties(const QString& fileName, ReportValues& values) = 0;
  virtual void ReadWriterProperties(const QString& fileName, ReportValues& values) = 0;
};
