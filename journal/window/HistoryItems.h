#pragma once

#include "DropEntry.h"

#include <QtGlobal>

class QTreeWidgetItem;

// The rows of the history window: one per drop, with its steps below it
// once they are read. Texts follow LangNum.
namespace HistoryItems {

enum Column { Id, Time, Zone, Source, Items, Status, ColumnCount };

QTreeWidgetItem* dropItem(const DropEntry& drop, int langNum);
// The drop a row shows, or the drop of the step a row shows; 0 for none.
qint64 dropIdOf(const QTreeWidgetItem* item);
// Whether the row's drop has steps and was not undone yet.
bool undoable(const QTreeWidgetItem* item);
// Puts the steps below the drop's row, once.
void addSteps(QTreeWidgetItem* dropRow, const QList<StepEntry>& steps, int langNum);
bool stepsShown(const QTreeWidgetItem* dropRow);

} // namespace HistoryItems
