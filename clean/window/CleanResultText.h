#pragma once

#include "CleanCopy.h"

#include <QCoreApplication>
#include <QString>

// What became of one file, as the dialog shows it: the copy's name, what was
// removed and what kept, and "nothing else remains" only when the copy's
// second inspection proved it; otherwise why there is no copy. Everything
// taken from a file or a file name is escaped.
class CleanResultText {
  Q_DECLARE_TR_FUNCTIONS(CleanResultText)
public:
  static QString of(const CleanOutcome& outcome, int langNum);
};
