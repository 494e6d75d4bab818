/*
 * Builds findings for the readers. makeFinding fills every field, unreadableFinding gives the
 * fixed texts for a failed read, and addFinding skips empty values.
 */
#include "FindingBuilder.h"

Finding makeFinding(FindingCategory category, const FindingText& what, const QString& value,
                    const QString& where, const FindingText& risk, int count) {
  return Finding{category, what, value, where, risk, count};
}

Finding unreadableFinding(const QString& reason, const QString& where) {
  return makeFinding(FindingCategory::Unreadable,
                     {QStringLiteral("読めない内容"), QStringLiteral("Unreadable content")},
                     QStringLiteral("could not be read: ") + reason, where,
                     {QStringLiteral("中に何があるか確かめられません"),
                      QStringLiteral("What it holds could not be checked")});
}

void addFinding(QList<Finding>& findings, FindingCategory category, const FindingText& what,
                const QString& value, const QString& where, const FindingText& risk, int count) {
  // Readers pass fields straight from the file, and an empty one adds nothing.
  if (!value.isEmpty())
    findings.append(makeFinding(category, what, value, where, risk, count));
}

QString excerpt(const QString& text, qsizetype maxChars) {
  const QString simplified = text.simplified();
  if (simplified.size() <= maxChars)
    return simplified;
  // For example, "a  b\n c" with maxChars 3 simplifies to "a b c" and becomes "a b…".
  return simplified.left(maxChars) + QChar(0x2026);
}
