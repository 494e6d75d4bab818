#pragma once

#include <QString>
#include <QStringList>

#include <array>

struct ReportValues;

// Takes pdfinfo's output one line at a time and fills the report values
// from the lines it knows: title, subject, author, PDF version, creator,
// producer and the two dates.
//
// pdfinfo prints the document's own strings raw, so a string holding a line
// break can print a line that looks like another key. Each key is therefore
// taken once, in the order pdfinfo prints them, and any other line belongs to
// the value before it. The fixed lines pdfinfo prints after the strings
// (pages, PDF version ...) are the ones after the last string key.
class PdfInfoLineHandler {
public:
  // Two-digit years of dates are placed around currentYear.
  PdfInfoLineHandler(ReportValues& values, int currentYear)
      : values_(values)
      , currentYear_(currentYear) {}

  void JvCreateProcess1Read(const QString& line);
  // Puts the values into the report once the output has ended.
  void finish();

  // Whether any line was one of the known ones; known after finish().
  bool deliveredValue() const { return delivered_; }

  static constexpr int kStringKeys = 8;

private:
  void startString(int key, const QString& rest);
  void continueString(const QString& line);
  void keepTrailing(const QString& line);
  void takeVersion();

  ReportValues& values_;
  int currentYear_;
  bool delivered_ = false;
  std::array<QString, kStringKeys> strings_;
  std::array<bool, kStringKeys> taken_{};
  int current_ = -1;
  // Lines after the last string key, from the first fixed key on: the fixed
  // part of the output, unless another string key follows.
  QStringList trailing_;
};
