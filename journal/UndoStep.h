#pragma once

#include "StepEntry.h"

// Undoes one step, never replacing and never deleting anything: a renamed
// item goes back to its old name only while that name is free and the item
// is still the one the step renamed; a file or folder the step made goes to
// the desktop's trash only while it is unchanged. Sets the step's outcome.
//
// "Still the one" means the same device and inode and, for everything but
// a folder, the same size and modification time as right after the step. A
// renamed folder may have changed inside: naming it back loses nothing. A
// folder backup must match the fingerprint its tree had when it was made,
// so a backup that holds anything the drop did not make is never trashed.
namespace UndoStep {

void run(StepEntry& step);

} // namespace UndoStep
