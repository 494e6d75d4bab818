#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

struct OfficeProperties;
struct ReportValues;

// Puts the thirteen properties into the report values as the application
// gives them: text as stored, dates in local time in the locale's short
// date-and-time form. The version number stays empty.
void fillReportValues(const OfficeProperties& properties, ReportValues& values,
                      const QLocale& locale = QLocale());

// A date in local time, in the locale's short form; empty when the document
// carries no such date.
QString officeDateText(const QDateTime& dateTime, const QLocale& locale = QLocale());
