#include "LegacyCopyCheck.h"

namespace {

bool goes(FindingCategory category, const CleanOptions& options) {
  switch (category) {
  case FindingCategory::Hidden:
    return options.removeHidden;
  case FindingCategory::Notes:
    return options.removeNotes;
  case FindingCategory::Embedded:
    return options.removeAttachments;
  case FindingCategory::Macro:
    return options.removeMacros;
  case FindingCategory::ExternalLink:
    return options.removeLinks;
  case FindingCategory::Form:
  case FindingCategory::Signature:
    return false;
  default:
    // Whatever the reader could not read cannot be shown to be gone.
    return true;
  }
}

// Reset to 0 before storing; the word processor counts its own store as 1.
bool isResetRevisionNumber(const Finding& finding) {
  return finding.category == FindingCategory::Revision &&
         finding.where == QStringLiteral("SummaryInformation 9") &&
         (finding.value == QStringLiteral("0") || finding.value == QStringLiteral("1"));
}

} // namespace

LegacyCopyCheck checkLegacyCopy(const QList<Finding>& copyFindings, const CleanOptions& options) {
  LegacyCopyCheck check;
  for (const Finding& finding : copyFindings) {
    if (isResetRevisionNumber(finding))
      check.keptOnPurpose << finding.where;
    else if (goes(finding.category, options))
      check.remaining << finding;
  }
  return check;
}
