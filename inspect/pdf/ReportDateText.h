#pragma once

#include <QString>

// A moment as the report writes a document's dates, "yyyy/mm/dd hh:nn:ss"
// (four-digit year, the rest two digits, 24-hour clock); empty when the
// parts name no day of the calendar or no time of day.
QString reportDateText(int year, int month, int day, int hour, int minute, int second);
