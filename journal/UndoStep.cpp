#include "UndoStep.h"

#include "NativePath.h"
#include "TreeFingerprint.h"

#include <QFile>

namespace UndoStep {

namespace {

QString systemText(const std::error_code& error) {
  return QString::fromLocal8Bit(error.message());
}

bool sameItem(const platform::Identity& now, const platform::Identity& then) {
  if (now.kind != then.kind || now.device != then.device || now.inode != then.inode)
    return false;
  if (then.kind == platform::EntryKind::Folder)
    return true;
  return now.size == then.size && now.modifiedNs == then.modifiedNs;
}

// Whether the result is still what the step left; sets the outcome when not.
bool resultUnchanged(StepEntry& step) {
  platform::Identity now;
  const platform::Result looked = platform::identityOf(toNativePath(step.result).constData(), now);
  if (!looked) {
    if (looked.error == std::errc::no_such_file_or_directory) {
      step.undo = UndoOutcome::ResultMissing;
    } else {
      step.undo = UndoOutcome::Failed;
      step.undoDetail = systemText(looked.error);
    }
    return false;
  }
  const bool same =
      sameItem(now, step.identity) &&
      (step.kind != StepKind::FolderBackup ||
       (!step.fingerprint.isEmpty() && TreeFingerprint::of(step.result) == step.fingerprint));
  if (!same)
    step.undo = UndoOutcome::ResultChanged;
  return same;
}

void renameBack(StepEntry& step) {
  const platform::Result r = platform::renameNoReplace(toNativePath(step.result).constData(),
                                                       toNativePath(step.source).constData());
  if (r) {
    step.undo = UndoOutcome::Undone;
  } else if (r.error == std::errc::file_exists || r.error == std::errc::directory_not_empty) {
    step.undo = UndoOutcome::NameTaken;
  } else {
    step.undo = UndoOutcome::Failed;
    step.undoDetail = systemText(r.error);
  }
}

void moveToTrash(StepEntry& step) {
  QFile made(step.result);
  if (made.moveToTrash()) {
    step.undo = UndoOutcome::Undone;
  } else {
    step.undo = UndoOutcome::Failed;
    step.undoDetail = made.errorString();
  }
}

} // namespace

void run(StepEntry& step) {
  step.undoDetail.clear();
  switch (step.kind) {
  case StepKind::Replace:
  case StepKind::ReplaceRename:
    step.undo = UndoOutcome::CannotRestore;
    return;
  case StepKind::Rename:
    if (resultUnchanged(step))
      renameBack(step);
    return;
  case StepKind::Copy:
  case StepKind::FolderBackup:
    if (resultUnchanged(step))
      moveToTrash(step);
    return;
  }
}

} // namespace UndoStep
