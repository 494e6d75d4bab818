#pragma once

#include <QString>

// The text rules of header items.

// Removes leading and trailing characters of code 32 or lower; unlike
// QString::trimmed() it keeps the ideographic space U+3000.
QString trimBlanks(const QString& text);

// The list item that stands for "no header": "（なし）" or "（None）" with
// full-width parentheses, compared exactly.
bool isPlaceholder(const QString& item);
