#pragma once

#include <QString>

struct ReportValues;

// Takes pdfinfo's output one line at a time and fills the report values
// from the lines it knows: title, subject, author, PDF version, creator,
// producer and the two dates. Other lines (error messages among them) are
// ignored.
class PdfInfoLineHandler {
public:
  // Two-digit years of dates are placed around currentYear.
  PdfInfoLineHandler(ReportValues& values, int currentYear)
      : values_(values)
      , currentYear_(currentYear) {}

  void JvCreateProcess1Read(const QString& line);

  // Whether any line was one of the known ones.
  bool deliveredValue() const { return delivered_; }

private:
  ReportValues& values_;
  int currentYear_;
  bool delivered_ = false;
};
