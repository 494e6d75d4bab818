#include "CleanProof.h"

#include <algorithm>

namespace {

// The same thing found again: its count may change (fewer comments of one
// author) without its being gone.
bool sameFinding(const Finding& a, const Finding& b) {
  return a.category == b.category && a.where == b.where && a.value == b.value &&
         a.what.en == b.what.en;
}

bool foundIn(const QList<Finding>& findings, const Finding& finding) {
  return std::any_of(findings.cbegin(), findings.cend(),
                     [&finding](const Finding& other) { return sameFinding(other, finding); });
}

} // namespace

CleanProof proveClean(const QList<Finding>& original, const QList<Finding>& copy,
                      const CleanOptions& options, const QStringList& keptOnPurpose, bool pdf) {
  CleanProof proof;
  for (const Finding& finding : original)
    if (!foundIn(copy, finding))
      proof.removed.append(finding);
  for (const Finding& finding : copy) {
    // A copy that cannot be read proves nothing, whatever the writer meant.
    const bool unreadable = finding.category == FindingCategory::Unreadable;
    if (!unreadable && (!mustGo(finding.category, options, pdf) ||
                        (!finding.where.isEmpty() && keptOnPurpose.contains(finding.where))))
      proof.kept.append(finding);
    else
      proof.remaining.append(finding);
  }
  return proof;
}
