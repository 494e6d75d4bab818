#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

struct OfficeProperties;

// Fills title, subject, comments, author, last author, revision number,
// keywords, category and the two dates from a package's core properties
// part. Throws FormatError when the part is not a core properties part.
void readCoreProperties(const QByteArray& xml, OfficeProperties& properties);

// A W3C date-time ("2024-03-05T09:05:07Z", with fractions of a second, an
// offset, or the date alone); a value without a zone is UTC, as the
// applications write it. Invalid when the text is no such date.
QDateTime parseW3cDateTime(QStringView text);
