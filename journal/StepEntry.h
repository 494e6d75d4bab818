#pragma once

#include "FileOps.h"

#include <QByteArray>
#include <QString>

// What one step of a drop did.
enum class StepKind {
  Rename = 0,        // source renamed to result, in the same folder
  Copy = 1,          // result made as a new copy of source
  Replace = 2,       // an existing file at result took source's content
  ReplaceRename = 3, // as Replace, and source was then removed
  FolderBackup = 4,  // result made as a new folder holding a copy of source's tree
};

// What became of a step when its drop was undone.
enum class UndoOutcome {
  NotTried = 0,
  Undone = 1,        // renamed back, or moved to the trash
  ResultMissing = 2, // nothing stands at the result any more
  ResultChanged = 3, // the result is another item, or changed since the drop
  NameTaken = 4,     // the old name is in use again
  CannotRestore = 5, // a replaced file's earlier content is gone
  Failed = 6,        // the system refused; the detail says why
};

// One step of a drop as the journal keeps it: the paths, and who the result
// was right after the step (a folder backup also with the fingerprint of
// its tree), so that an undo can prove it is still what the drop made.
struct StepEntry {
  StepKind kind = StepKind::Rename;
  QString source;
  QString result;
  platform::Identity identity;
  QByteArray fingerprint;
  UndoOutcome undo = UndoOutcome::NotTried;
  QString undoDetail;
};
