#pragma once

#include "findings/Finding.h"

class CompoundFile;

// What the summary and document summary property sets hold beyond the
// report's own fields: people, organisations, programs and template paths;
// last printed, total editing time and revision number; hidden slides and
// notes; every user-defined property, the hyperlink base among them.
void findInLegacyPropertySets(const CompoundFile& storage, int ansiCodePage,
                              QList<Finding>& findings);
