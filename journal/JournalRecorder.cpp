#include "JournalRecorder.h"

#include "JournalWriter.h"
#include "NativePath.h"
#include "TreeFingerprint.h"

#include <QDateTime>

void JournalRecorder::dropStarted(int zone, qsizetype items) {
  JournalWriter* writer = writerOf_ ? writerOf_() : nullptr;
  open_.push_back({++lastToken_, writer});
  if (!writer)
    return;
  DropEntry drop;
  drop.atMs = QDateTime::currentMSecsSinceEpoch();
  drop.zone = zone;
  drop.source = source_;
  drop.items = items;
  writer->started(lastToken_, drop);
}

void JournalRecorder::dropEnded() {
  if (open_.empty())
    return;
  const Open drop = open_.back();
  open_.pop_back();
  if (drop.writer)
    drop.writer->ended(drop.token);
  if (ended_)
    ended_();
}

void JournalRecorder::add(StepKind kind, const QString& source, const QString& result) {
  if (open_.empty() || !open_.back().writer)
    return;
  StepEntry step;
  step.kind = kind;
  step.source = source;
  step.result = result;
  // Now, before a later step of the same drop (a folder renamed after a file
  // in it) moves the result away from this path.
  platform::identityOf(toNativePath(result).constData(), step.identity);
  if (kind == StepKind::FolderBackup)
    step.fingerprint = TreeFingerprint::of(result);
  open_.back().writer->step(open_.back().token, std::move(step));
}

void JournalRecorder::renamed(const QString& from, const QString& to) {
  add(StepKind::Rename, from, to);
}

void JournalRecorder::copied(const QString& source, const QString& copy) {
  add(StepKind::Copy, source, copy);
}

void JournalRecorder::replaced(const QString& source, const QString& target, bool sourceRemoved) {
  add(sourceRemoved ? StepKind::ReplaceRename : StepKind::Replace, source, target);
}

void JournalRecorder::folderBackedUp(const QString& source, const QString& backup) {
  add(StepKind::FolderBackup, source, backup);
}
