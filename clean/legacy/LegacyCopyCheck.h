#pragma once

#include "CleanOptions.h"
#include "findings/Finding.h"

#include <QStringList>

// What our own reader still finds in a copy the office wrote.
struct LegacyCopyCheck {
  QList<Finding> remaining; // of a category that goes: the copy must not be published
  QStringList keptOnPurpose;
};

// The office writes a revision number into every file it stores; reset, it
// tells nothing (0, or 1 for the store itself) and is kept on purpose.
LegacyCopyCheck checkLegacyCopy(const QList<Finding>& copyFindings, const CleanOptions& options);
