#pragma once

#include <QString>

// A PDF date string as the library hands it over ("D:20240305090507+09'00'")
// in the report's form, "2024/03/05 09:05:07": the digits are read by their
// place, year to second; the zone is left out, so the time is the one stored.
// Empty when the text is too short or its digits make no date and time.
// The "D:" in front is optional, as many writers leave it out.
QString pdfLibraryDate(const QString& item);
