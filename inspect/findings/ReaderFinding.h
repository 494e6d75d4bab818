#pragma once

#include "Finding.h"

// The finding a reader adds when a file or a part of it cannot be read:
// the reason stays in English inside the value, as the library gave it.
Finding couldNotRead(const QString& reason, const QString& where);

// Appends a finding unless the value is empty.
void addFinding(QList<Finding>& findings, FindingCategory category, const FindingText& what,
                const QString& value, const QString& where, const FindingText& risk, int count = 1);

// The first maxChars characters of text on one line, with "…" when cut.
QString excerpt(const QString& text, qsizetype maxChars);
