#pragma once

#include "CleanPolicy.h"

#include "CleanOptions.h"
#include "findings/Finding.h"

#include <QList>
#include <QStringList>

// The copy's inspection held against the original's.
struct CleanProof {
  QList<Finding> removed;   // in the original, gone from the copy
  QList<Finding> kept;      // in the copy: not asked to go, or kept on purpose
  QList<Finding> remaining; // in the copy although they had to go, or unreadable

  bool clean() const { return remaining.isEmpty(); }
};

// keptOnPurpose: places (a finding's `where`) the writer kept deliberately.
CleanProof proveClean(const QList<Finding>& original, const QList<Finding>& copy,
                      const CleanOptions& options, const QStringList& keptOnPurpose, bool pdf);
