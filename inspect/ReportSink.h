#pragma once

#include <QString>

// Where report lines go: the property window's text area, standard output of
// the command line, or a test's list.
class ReportSink {
public:
  virtual ~ReportSink() = default;
  virtual void appendLine(const QString& line) = 0;
};
