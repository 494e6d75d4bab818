#pragma once

#include <QString>

// The numbering suffix of backup names: "~" and a two-digit counter (~01).
namespace NumberingSuffix {

inline constexpr qsizetype Length = 3;

// "~" followed by two characters that read as an integer.
bool endsWith(QStringView text);
QString forCounter(int counter);

} // namespace NumberingSuffix
