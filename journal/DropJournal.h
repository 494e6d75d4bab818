#pragma once

#include "JournalRecorder.h"
#include "JournalStore.h"
#include "JournalWriter.h"
#include "UndoReport.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// What the user is told of the journal, once a drop is over.
struct JournalWarning {
  enum class Kind {
    CannotWrite, // the journal cannot be opened or written; detail says why
    SetAside,    // it was damaged, kept under the name in detail, and a new one begun
  };
  Kind kind = Kind::CannotWrite;
  QString detail;
};

// The journal of drops as one program session uses it: records the drops
// its recorder hears of (written by a thread of its own), undoes drops and
// reads the history. The database is opened on first use. Recording never
// makes a drop fail: a journal that cannot be opened or written is reported
// once per session through the warning, and the drops go on unrecorded. A
// damaged journal is set aside under a dated name (never deleted) and a new
// one begun, which the warning tells.
class DropJournal {
public:
  using Warning = std::function<void(const JournalWarning& warning)>;

  DropJournal(QString file, DropSource source, Warning warning);
  // Writes every drop handed over before it ends.
  ~DropJournal();
  DropJournal(const DropJournal&) = delete;
  DropJournal& operator=(const DropJournal&) = delete;

  DropRecorder& recorder() { return recorder_; }

  // Waits until every drop that has ended is written; a failure is warned of.
  void flush();
  // As flush(), and until the writer has nothing left to do.
  void settle();
  // The database for reading and undoing, holding every drop that has
  // ended; null when it cannot be opened (see error()).
  JournalStore* store();
  QString error() const { return error_; }

  // A drop of this session is still being handled.
  bool dropRunning() const { return recorder_.dropOpen(); }

  // Undoes the newest drop not yet undone, or the drop of that id.
  UndoReport undo(std::optional<qint64> id = std::nullopt);

private:
  JournalWriter* writer();
  std::unique_ptr<JournalStore> openForWriting();
  void dropEnded();
  void warnOfFailures();
  void warnOnce(const QString& detail);
  UndoReport undoDrop(JournalStore& store, qint64 id);
  // Runs the steps not tried yet, keeping each outcome as it is known;
  // false when one could not be kept.
  bool runSteps(JournalStore& journal, qint64 id, QList<StepEntry>& steps);

  QString file_;
  Warning warning_;
  // Brings a failure seen on the writer's thread over to this one.
  QObject messenger_;
  JournalRecorder recorder_;
  std::unique_ptr<JournalWriter> writer_;
  std::unique_ptr<JournalStore> reader_;
  QString openFailure_; // why the writer could not be opened
  QString setAside_;    // where a damaged journal was kept, not told yet
  QString error_;
  bool warned_ = false;
};
