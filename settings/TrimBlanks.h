#pragma once

#include <QString>

// Removes leading and trailing characters of code 32 or lower. Unlike
// QString::trimmed() it keeps the ideographic space U+3000, which users put
// into headers on purpose.
inline QString trimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32)
    ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32)
    --end;
  return text.mid(begin, end - begin);
}
