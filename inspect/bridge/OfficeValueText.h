#pragma once

#include <QString>
#include <QStringList>

// The text forms of the office's property values in the report.
namespace OfficeValueText {

// "yyyy/mm/dd hh:nn:ss", each part zero-padded (a year with at least four
// digits). A date whose parts are all zero is the office's "not set": empty.
QString date(int year, int month, int day, int hours, int minutes, int seconds);

// Keywords and document statistics: the items joined with ",", where an
// item while the text is still empty starts it without a comma.
QString joined(const QStringList& items);

// The office's error text without the source location it appends (" at
// ./framework/...:189"); empty where it says nothing but an internal code.
QString officeMessage(const QString& message);

} // namespace OfficeValueText
