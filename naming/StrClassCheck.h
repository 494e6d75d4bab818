#pragma once

#include <QString>

// Character classes of a deletable footer (0 to 2) and of an extension (3).
// Only the listed ASCII characters belong to a class:
//   0 digits; 1 space, digits and the ASCII symbols; 2 every printable ASCII
//   character; 3 ASCII letters and digits.
// True when s is not empty and every character of s belongs to the class.
bool StrClassCheck(int charClass, QStringView s);
