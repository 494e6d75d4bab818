#pragma once

#include "CleanCopy.h"

#include <QByteArray>
#include <QList>

class QTextStream;

// What the command line tells of clean copies.
namespace CleanReport {

// The copy's path and what was removed and kept, on standard output, ending
// in "nothing else remains" only for a proven copy; why there is no copy on
// standard error. In the interface language of LangNum.
void writeText(const CleanOutcome& outcome, int langNum, QTextStream& out, QTextStream& err);

// A JSON array, one object per file: original, copy, proven, removed and
// kept (findings as the inspection's JSON has them) and error (English,
// empty for a proven copy).
QByteArray json(const QList<CleanOutcome>& outcomes);

} // namespace CleanReport
