#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Writes a date and time with a footer pattern. Tokens, in any letter case:
// yyyy, yy, mm (minutes when the nearest token before it is hh), dd, hh, nn,
// ss, all with leading zeros. Text in single or double quotes is copied
// without its quotes; every other character is copied unchanged.
class DatePatternWriter {
public:
  // Whether a footer text is a pattern at all: it holds yy, mm, dd, hh, nn
  // or ss in any case.
  static bool isPattern(const QString& text);
  // Nothing when the date cannot be written.
  static std::optional<QString> write(const QString& pattern, const QDateTime& at);
};
