#include "DropJournal.h"

#include "NativePath.h"
#include "SlotLock.h"
#include "UndoStep.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

DropJournal::DropJournal(QString file, DropSource source, Warning warning)
    : file_(std::move(file))
    , warning_(std::move(warning))
    , recorder_(
          source, [this] { return writer(); }, [this] { dropEnded(); }) {}

DropJournal::~DropJournal() = default;

std::unique_ptr<JournalStore> DropJournal::openForWriting() {
  auto store = std::make_unique<JournalStore>();
  if (store->open(file_))
    return store;
  QString why = store->error();
  if (store->damaged()) {
    store.reset(); // its connection is closed before the file moves
    QString failure;
    const QString kept =
        JournalStore::setAside(file_, QDateTime::currentMSecsSinceEpoch(), failure);
    if (!kept.isEmpty()) {
      setAside_ = kept;
      store = std::make_unique<JournalStore>();
      if (store->open(file_))
        return store;
      why = store->error();
    } else {
      why += QStringLiteral(" (%1)").arg(failure);
    }
  }
  openFailure_ = QStringLiteral("%1: %2").arg(file_, why);
  return nullptr;
}

JournalWriter* DropJournal::writer() {
  if (writer_)
    return writer_.get();
  std::unique_ptr<JournalStore> store = openForWriting();
  if (!store)
    return nullptr;
  openFailure_.clear();
  writer_ = std::make_unique<JournalWriter>(std::move(store), [this] {
    QMetaObject::invokeMethod(
        &messenger_, [this] { warnOfFailures(); }, Qt::QueuedConnection);
  });
  return writer_.get();
}

void DropJournal::dropEnded() {
  if (!setAside_.isEmpty() && warning_)
    warning_({JournalWarning::Kind::SetAside, std::exchange(setAside_, QString())});
  if (!openFailure_.isEmpty())
    warnOnce(openFailure_);
  warnOfFailures();
}

void DropJournal::warnOfFailures() {
  if (!writer_)
    return;
  const QString failure = writer_->takeFailure();
  if (!failure.isEmpty())
    warnOnce(failure);
}

void DropJournal::warnOnce(const QString& detail) {
  if (warned_)
    return;
  warned_ = true;
  if (warning_)
    warning_({JournalWarning::Kind::CannotWrite, detail});
}

void DropJournal::flush() {
  if (!writer_)
    return;
  writer_->flush();
  warnOfFailures();
}

void DropJournal::settle() {
  if (writer_)
    writer_->settle();
  flush();
}

JournalStore* DropJournal::store() {
  flush();
  if (reader_)
    return reader_.get();
  auto opened = std::make_unique<JournalStore>();
  if (!opened->open(file_)) {
    error_ = QStringLiteral("%1: %2").arg(file_, opened->error());
    return nullptr;
  }
  error_.clear();
  reader_ = std::move(opened);
  return reader_.get();
}

UndoReport DropJournal::undo(std::optional<qint64> id) {
  UndoReport report;
  if (dropRunning()) {
    report.status = UndoReport::Status::Busy;
    return report;
  }
  JournalStore* journal = store();
  if (!journal) {
    report.status = UndoReport::Status::Unavailable;
    report.detail = error_;
    return report;
  }
  if (!id) {
    id = journal->lastUndoable();
    if (!id) {
      report.status = UndoReport::Status::Unavailable;
      report.detail = journal->error();
      return report;
    }
    if (*id == 0)
      return report; // nothing to undo
  }
  return undoDrop(*journal, *id);
}

UndoReport DropJournal::undoDrop(JournalStore& journal, qint64 id) {
  UndoReport report;
  report.dropId = id;
  // Held while the steps run: an undo of the same drop elsewhere waits for
  // it, and one that died let it go, leaving the drop to be finished.
  std::error_code lockError;
  const platform::SlotLock lock = platform::SlotLock::tryTake(
      toNativePath(file_ + QStringLiteral(".undo-lock")).toStdString(), quint64(id), lockError);
  if (!lock.held()) {
    report.status = lockError ? UndoReport::Status::Unavailable : UndoReport::Status::BeingUndone;
    if (lockError)
      report.detail = QString::fromLocal8Bit(lockError.message());
    return report;
  }
  switch (journal.claimUndo(id, QDateTime::currentMSecsSinceEpoch())) {
  case JournalStore::Claim::Claimed:
    break;
  case JournalStore::Claim::AlreadyUndone: {
    const std::optional<DropEntry> drop = journal.find(id);
    report.status = drop && drop->undoneSteps == 0 ? UndoReport::Status::AlreadyTried
                                                   : UndoReport::Status::AlreadyUndone;
    return report;
  }
  case JournalStore::Claim::Missing:
    report.status = UndoReport::Status::NotFound;
    return report;
  case JournalStore::Claim::Failed:
    report.status = UndoReport::Status::Unavailable;
    report.detail = journal.error();
    return report;
  }
  std::optional<QList<StepEntry>> steps = journal.stepsOf(id);
  if (!steps) {
    report.status = UndoReport::Status::Unavailable;
    report.detail = journal.error();
    return report;
  }
  report.outcomesKept = runSteps(journal, id, *steps) && journal.saveUndo(id, *steps);
  const auto undone = std::count_if(steps->cbegin(), steps->cend(), [](const StepEntry& step) {
    return step.undo == UndoOutcome::Undone;
  });
  const bool allTried = std::none_of(steps->cbegin(), steps->cend(), [](const StepEntry& step) {
    return step.undo == UndoOutcome::NotTried;
  });
  report.status = steps->isEmpty()          ? UndoReport::Status::NothingToUndo
                  : !allTried               ? UndoReport::Status::Interrupted
                  : undone == steps->size() ? UndoReport::Status::Done
                  : undone > 0              ? UndoReport::Status::Partly
                                            : UndoReport::Status::Refused;
  if (!report.outcomesKept)
    report.detail = journal.error();
  report.steps = std::move(*steps);
  return report;
}

bool DropJournal::runSteps(JournalStore& journal, qint64 id, QList<StepEntry>& steps) {
  // Last step first: a later step may stand on what an earlier one left.
  for (qsizetype i = steps.size() - 1; i >= 0; --i) {
    StepEntry& step = steps[i];
    if (step.undo != UndoOutcome::NotTried)
      continue; // tried by an undo that was interrupted
    UndoStep::run(step);
    // A step whose outcome cannot be kept ends the undo: the drop stays
    // interrupted, and the steps not tried are left for the next undo.
    if (!journal.saveStepUndo(id, i, step))
      return false;
  }
  return true;
}
