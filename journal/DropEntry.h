#pragma once

#include "StepEntry.h"

#include <QList>
#include <QtGlobal>

#include <optional>

// Where a drop came from.
enum class DropSource { Panel = 0, CommandLine = 1 };

// One drop on a renaming zone as the journal keeps it. Times are
// milliseconds since the epoch.
struct DropEntry {
  qint64 id = 0; // 0 until stored
  qint64 atMs = 0;
  int zone = 0;
  DropSource source = DropSource::Panel;
  qint64 items = 0; // paths dropped
  qint64 stepCount = 0;
  std::optional<qint64> undoneAtMs;
  // How many steps the undo brought back; unknown when its outcome was not kept.
  std::optional<qint64> undoneSteps;
  // An undo began and did not finish (a crash, a kill, a journal that could
  // not keep a step's outcome); another undo finishes the steps not tried.
  bool undoInterrupted = false;
  QList<StepEntry> steps; // in the order they were made; read on demand
  // The source path of the first step, read with the drop; empty when unknown.
  QString firstItem;

  bool undone() const { return undoneAtMs.has_value() && !undoInterrupted; }
};
