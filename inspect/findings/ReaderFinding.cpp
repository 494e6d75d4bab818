/*
 * Helpers that readers share for building findings. couldNotRead builds the Unreadable finding for
 * a part that failed. addFinding appends a finding only when its value is not empty, so callers
 * can pass a value that may be empty without checking it first. excerpt shortens free text to one
 * line for display.
 */
#include "ReaderFinding.h"

Finding couldNotRead(const QString& reason, const QString& where) {
  Finding finding;
  finding.category = FindingCategory::Unreadable;
  finding.what = {QStringLiteral("読み取れない部分"),
                  QStringLiteral("Part that could not be read")};
  // The reason is kept as the library gave it, so this value is not translated.
  finding.value = QStringLiteral("could not be read: ") + reason;
  finding.where = where;
  finding.risk = {QStringLiteral("読み取れない部分に何が含まれているかは確認できません"),
                  QStringLiteral("What this part carries could not be checked")};
  return finding;
}

void addFinding(QList<Finding>& findings, FindingCategory category, const FindingText& what,
                const QString& value, const QString& where, const FindingText& risk, int count) {
  // Callers rely on this: a lookup that finds nothing returns an empty string, and that drops the
  // finding here.
  if (value.isEmpty())
    return;
  findings.append(Finding{category, what, value, where, risk, count});
}

QString excerpt(const QString& text, qsizetype maxChars) {
  // simplified() trims the ends and turns each run of whitespace, newlines included, into one
  // space. For example, with maxChars 5, "a  b\ncdefg" becomes "a b cdefg", which is cut to "a b
  // c…".
  const QString line = text.simplified();
  if (line.size() <= maxChars)
    return line;
  return line.left(maxChars) + QChar(0x2026);
}
