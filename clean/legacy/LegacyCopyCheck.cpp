/*
 * Sorts what the reader finds in an office-written copy into findings that must still go and the
 * revision number that is kept on purpose.
 */
#include "LegacyCopyCheck.h"

#include "CleanPolicy.h"

namespace {

// Reset to 0 before storing; the word processor counts its own store as 1.
bool isResetRevisionNumber(const Finding& finding) {
  // Only property 9 of SummaryInformation counts, and only with the value 0 or 1. Any other
  // revision value is judged by mustGo like every other finding.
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
    else if (mustGo(finding.category, options, false))
      check.remaining << finding;
  }
  return check;
}
