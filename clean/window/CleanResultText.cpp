#include "CleanResultText.h"

#include "ExtensionGroup.h"
#include "findings/FindingEscape.h"
#include "findings/FindingSummary.h"

#include <QStringList>

namespace {

QString shownName(const QString& path) {
  return escapedForDisplay(fileNamePart(path));
}

QString keptLine(const Finding& finding, int langNum) {
  QString line = QStringLiteral("    ") + finding.what.in(langNum);
  if (!finding.value.isEmpty())
    line += QStringLiteral(": ") + escapedForDisplay(finding.value);
  if (!finding.where.isEmpty())
    line += QStringLiteral(" (") + escapedForDisplay(finding.where) + u')';
  return line;
}

} // namespace

QString CleanResultText::of(const CleanOutcome& outcome, int langNum) {
  QStringList lines{shownName(outcome.original)};
  const QString reason = outcome.error.in(langNum);
  if (outcome.copy.isEmpty()) {
    lines << QStringLiteral("  ") + tr("コピーは作成されませんでした: %1").arg(reason);
    return lines.join(u'\n');
  }
  lines << QStringLiteral("  ") + tr("コピー: %1").arg(shownName(outcome.copy));
  lines << QStringLiteral("  ") +
               (outcome.removed.isEmpty()
                    ? tr("削除したものはありません")
                    : tr("削除したもの: %1").arg(findingSummary(outcome.removed, langNum)));
  if (!outcome.kept.isEmpty()) {
    lines << QStringLiteral("  ") + tr("残したもの: %1").arg(findingSummary(outcome.kept, langNum));
    for (const Finding& finding : outcome.kept)
      lines << keptLine(finding, langNum);
  }
  lines << QStringLiteral("  ") + (outcome.proven() ? tr("他には何も残っていません。")
                                                    : tr("確認できませんでした: %1").arg(reason));
  return lines.join(u'\n');
}
