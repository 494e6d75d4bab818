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

QString excerpt(const QString& text) {
  const QString simplified = text.simplified();
  if (simplified.size() <= kExcerptLength)
    return simplified;
  return simplified.left(kExcerptLength) + QChar(0x2026);
}
