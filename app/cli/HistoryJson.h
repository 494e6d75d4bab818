#pragma once

#include "DropEntry.h"

#include <QJsonObject>

// A drop of the journal as the command line's JSON history gives it: times
// in ISO 8601 with the local offset, fixed names (lower case, words joined by
// "_") for kinds, sources and undo outcomes.
namespace HistoryJson {

QJsonObject drop(const DropEntry& drop, const QList<StepEntry>& steps);

} // namespace HistoryJson
