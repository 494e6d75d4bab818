#pragma once

#include <QString>

#include <cstdint>

// A file time (100 ns units since 1601-01-01 UTC) shifted by a fixed UTC
// offset and written "year/month/day hour:minute:second" without leading
// zeros, e.g. "2024/3/5 9:5:0". Empty when the shifted time falls outside
// the range of file times (before 1601 or past the largest signed value).
QString fileTimeText(uint64_t fileTime, int utcOffsetSeconds);

// The same with the UTC offset in force now on this machine.
QString fileTimeTextNow(uint64_t fileTime);
