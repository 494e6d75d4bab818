#pragma once

#include "Finding.h"

// A finding of a reader. what and risk are given in both languages.
Finding makeFinding(FindingCategory category, const FindingText& what, const QString& value,
                    const QString& where, const FindingText& risk, int count = 1);

// What a reader reports instead of the rest of a file or part it could not
// read: its value is "could not be read: <reason>".
Finding unreadableFinding(const QString& reason, const QString& where);

// A bilingual text from two literals.
inline FindingText bilingual(QStringView ja, QStringView en) {
  return {ja.toString(), en.toString()};
}

// Appends a finding unless its value is empty.
void addFinding(QList<Finding>& findings, FindingCategory category, const FindingText& what,
                const QString& value, const QString& where, const FindingText& risk, int count = 1);

// Text kept of one hidden passage or one page of notes.
constexpr int kExcerptLength = 200;
// Text with its white space simplified, cut to maxChars characters with a
// mark where it was cut.
QString excerpt(const QString& text, qsizetype maxChars = kExcerptLength);
