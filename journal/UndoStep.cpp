#include "UndoStep.h"

#include "NativePath.h"
#include "Trash.h"
#include "TreeFingerprint.h"

#include <cerrno>

namespace UndoStep {

namespace {

QString systemText(const std::error_code& error) {
  return QString::fromLocal8Bit(error.message());
}

void fail(StepEntry& step, const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) {
    step.undo = UndoOutcome::ResultMissing;
  } else if (error == std::error_code(ESTALE, std::generic_category())) {
    step.undo = UndoOutcome::ResultChanged;
  } else {
    step.undo = UndoOutcome::Failed;
    step.undoDetail = systemText(error);
  }
}

// Whether the result is still what the step left; sets the outcome when
// not, and gives who stands there now when it is.
bool resultUnchanged(StepEntry& step, platform::Identity& now) {
  const platform::Result looked = platform::identityOf(toNativePath(step.result).constData(), now);
  if (!looked) {
    fail(step, looked.error);
    return false;
  }
  const bool same =
      platform::sameItem(now, step.identity) &&
      (step.kind != StepKind::FolderBackup ||
       (!step.fingerprint.isEmpty() && TreeFingerprint::of(step.result) == step.fingerprint));
  if (!same)
    step.undo = UndoOutcome::ResultChanged;
  return same;
}

// A rename interrupted after it was made, before its outcome was kept,
// left the item on its old name: nothing is left to do.
bool alreadyBack(const StepEntry& step) {
  platform::Identity atSource;
  return platform::identityOf(toNativePath(step.source).constData(), atSource) &&
         platform::sameItem(atSource, step.identity);
}

void renameBack(StepEntry& step, const platform::Identity& checked) {
  const QByteArray result = toNativePath(step.result);
  const QByteArray source = toNativePath(step.source);
  const platform::Result r = platform::renameNoReplace(result.constData(), source.constData());
  if (!r) {
    if (r.error == std::errc::file_exists || r.error == std::errc::directory_not_empty)
      step.undo = UndoOutcome::NameTaken;
    else
      fail(step, r.error);
    return;
  }
  // Another item may have taken the result's name between the look and the
  // rename: what moved must be the item looked at, or it goes back.
  platform::Identity moved;
  if (platform::identityOf(source.constData(), moved) && platform::sameItem(moved, checked)) {
    step.undo = UndoOutcome::Undone;
    return;
  }
  platform::renameNoReplace(source.constData(), result.constData());
  step.undo = UndoOutcome::ResultChanged;
}

void moveToTrash(StepEntry& step, const platform::Identity& checked) {
  const platform::TrashResult r =
      platform::moveToTrashIfSame(toNativePath(step.result).toStdString(), checked);
  if (r) {
    step.undo = UndoOutcome::Undone;
    return;
  }
  if (r.stage != platform::TrashResult::Stage::Trash) {
    fail(step, r.error);
    return;
  }
  // No trash could be made: say where it was looked for.
  step.undo = UndoOutcome::Failed;
  const QString where = r.trash.empty() ? QStringLiteral("$XDG_DATA_HOME, $HOME")
                                        : QString::fromStdString(r.trash.string());
  step.undoDetail = QStringLiteral("%1 (%2)").arg(systemText(r.error), where);
}

} // namespace

void run(StepEntry& step) {
  step.undoDetail.clear();
  platform::Identity now;
  switch (step.kind) {
  case StepKind::Replace:
  case StepKind::ReplaceRename:
    step.undo = UndoOutcome::CannotRestore;
    return;
  case StepKind::Rename:
    if (resultUnchanged(step, now))
      renameBack(step, now);
    else if (step.undo == UndoOutcome::ResultMissing && alreadyBack(step))
      step.undo = UndoOutcome::Undone;
    return;
  case StepKind::Copy:
  case StepKind::FolderBackup:
    if (resultUnchanged(step, now))
      moveToTrash(step, now);
    return;
  }
}

} // namespace UndoStep
