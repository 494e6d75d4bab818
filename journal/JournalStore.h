#pragma once

#include "DropEntry.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The journal's database: one SQLite file in WAL mode, one transaction per
// drop. Old drops are pruned as drops are added: those older than
// kKeepDays, and all but the newest kKeepDrops. One connection; use it from
// one thread at a time.
class JournalStore {
public:
  static constexpr int kKeepDays = 90;
  static constexpr int kKeepDrops = 10000;
  // Drops kept whatever their age: a clock set wrong never empties the
  // history.
  static constexpr int kKeepNewest = 100;
  // How many drops a history lists.
  static constexpr int kListedDrops = 500;

  enum class Claim { Claimed, AlreadyUndone, Missing, Failed };

  // Opens the file, making its folder and the tables when missing. A file
  // that is not a database or fails the integrity check is damaged().
  bool open(const QString& file);
  QString error() const { return db_.error(); }
  bool damaged() const { return db_.damaged(); }
  // Renames a damaged journal, with the files SQLite keeps beside it, to
  // a dated name beside it, never replacing anything. The new name; empty,
  // with the reason in error, when it could not be renamed.
  static QString setAside(const QString& file, qint64 nowMs, QString& error);
  QString file() const { return file_; }

  // Stores the drop with its steps in one transaction and gives it its id.
  bool add(DropEntry& drop);
  // As above, with the steps already encoded (StepsCodec); drop.steps is not read.
  bool add(DropEntry& drop, const QByteArray& steps, qint64 stepCount);
  // The newest drops first, without their steps.
  std::optional<QList<DropEntry>> latest(int count);
  std::optional<DropEntry> find(qint64 id);
  // The steps of a drop, in the order they were made, with what an undo
  // made of each so far.
  std::optional<QList<StepEntry>> stepsOf(qint64 dropId);
  // The newest drop that has steps and was not undone, or whose undo was
  // interrupted; 0 when there is none.
  std::optional<qint64> lastUndoable();
  // Marks an undo of the drop begun: claimed when the drop was not undone
  // yet, or when an undo of it was interrupted (the caller holds the drop's
  // undo lock, so that no other undo of it is running).
  Claim claimUndo(qint64 dropId, qint64 atMs);
  // Keeps what became of one step (by its index), the moment it is known.
  bool saveStepUndo(qint64 dropId, qsizetype index, const StepEntry& step);
  // Ends the undo: keeps what became of each step and marks it finished.
  bool saveUndo(qint64 dropId, const QList<StepEntry>& steps);
  // The write-ahead log is copied into the database only when checkpoint()
  // asks, not inside a commit: a drop's commit never waits for it.
  bool deferCheckpoints();
  bool checkpoint();
  // Removes drops older than kKeepDays, except the newest keepNewest, and
  // all but the newest keepDrops. Adding a drop prunes with kKeepNewest.
  bool prune(qint64 nowMs, int keepDrops = kKeepDrops, int keepNewest = 0);

private:
  bool checkIntegrity();
  bool createTables();
  bool prepareStatements();
  bool inTransaction(const std::function<bool()>& work);
  // Runs a statement that returns no rows; a failure keeps its reason.
  bool run(SqliteStatement& statement);
  bool addStepsUndone(qint64 dropId, QList<StepEntry>& steps);
  DropEntry dropAt(const SqliteStatement& row) const;

  QString file_;
  SqliteDatabase db_;
  SqliteStatement insertDrop_;
  int addedSincePrune_ = -1; // not pruned yet: the first drop added prunes
};
