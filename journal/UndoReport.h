#pragma once

#include "StepEntry.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// What an undo of a drop came to.
struct UndoReport {
  enum class Status {
    Done,          // every step undone
    Partly,        // some steps could not be undone; the others were
    Refused,       // no step could be undone
    Interrupted,   // the journal could not keep a step's outcome: the undo stopped there
    NothingToUndo, // no drop left that has steps and was not undone
    AlreadyUndone, // the drop was undone before
    AlreadyTried,  // an undo of the drop was tried before and brought nothing back
    NotFound,      // no drop of that id in the journal
    Unavailable,   // the journal cannot be opened or read
    Busy,          // a drop is still being handled
    BeingUndone,   // another undo of the drop is running
  };

  Status status = Status::NothingToUndo;
  qint64 dropId = 0;
  QList<StepEntry> steps;   // with what became of each
  QString detail;           // why the journal was unavailable, or could not keep an outcome
  bool outcomesKept = true; // false when the journal could not keep them

  bool complete() const { return status == Status::Done; }
};
