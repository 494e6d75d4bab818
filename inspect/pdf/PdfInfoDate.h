#pragma once

#include <QString>

// A date as pdfinfo writes it, in the report's form "yyyy/mm/dd hh:nn:ss",
// the time as written. Three forms are read:
//  - month first, "03/05/24 09:05:07": one or two digits for month, day and
//    time parts, seconds optional, a two-digit year placed in the 100 years
//    from 50 before currentYear to 49 after it, or four digits;
//  - ISO 8601 as asked for with -isodates, "2024-03-05T09:05:07+09": the
//    time as stored in the document, its zone left out;
//  - the C locale's date and time, "Tue Mar  5 09:05:07 2024", optionally
//    followed by a zone name, as pdfinfo writes without -isodates.
// Any other text gives an empty value.
QString pdfInfoDate(const QString& text, int currentYear);
