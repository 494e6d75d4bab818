#pragma once

#include "DropEntry.h"

#include <QJsonObject>

// A drop of the journal as the command line's JSON history gives it: times
// in ISO 8601 with the local offset, fixed names (lower case, words joined by
// "_") for kinds, sources, undo outcomes and how far a drop's undo went
// ("undone", "partly_undone", "not_undone", "interrupted").
namespace HistoryJson {

QJsonObject drop(const DropEntry& drop, const QList<StepEntry>& steps);

} // namespace HistoryJson
