#include "StrClassCheck.h"

namespace {

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool isLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isPrintable(char16_t c) {
  return c >= 32 && c <= 126;
}

bool belongs(int charClass, char16_t c) {
  switch (charClass) {
  case 0:
    return isDigit(c);
  case 1:
    return isPrintable(c) && !isLetter(c);
  case 2:
    return isPrintable(c);
  case 3:
    return isDigit(c) || isLetter(c);
  default:
    return false;
  }
}

} // namespace

bool StrClassCheck(int charClass, QStringView s) {
  if (s.isEmpty())
    return false;
  // Surrogate halves are never ASCII, so characters beyond the BMP fail too.
  for (const QChar c : s) {
    if (!belongs(charClass, c.unicode()))
      return false;
  }
  return true;
}
