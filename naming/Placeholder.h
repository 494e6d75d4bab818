#pragma once

#include <QString>

// The header list item that stands for "no header": "（なし）" or "（None）"
// with full-width parentheses, compared exactly.
bool isPlaceholder(const QString& item);
