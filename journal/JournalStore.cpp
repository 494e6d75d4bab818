#include "JournalStore.h"

#include "NativePath.h"
#include "StepsCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kSchemaVersion = 3;
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
// Pruning runs with the first drop a connection adds and after this many more.
constexpr int kPruneEvery = 100;

constexpr const char* kCreateTables = R"(
CREATE TABLE IF NOT EXISTS drops(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  at_ms INTEGER NOT NULL,
  zone INTEGER NOT NULL,
  source INTEGER NOT NULL,
  items INTEGER NOT NULL,
  step_count INTEGER NOT NULL,
  undone_at_ms INTEGER,
  steps BLOB NOT NULL,
  undone_steps INTEGER,
  undo_open INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS undo_steps(
  drop_id INTEGER NOT NULL,
  step INTEGER NOT NULL,
  outcome INTEGER NOT NULL,
  detail BLOB NOT NULL,
  PRIMARY KEY(drop_id, step)) WITHOUT ROWID;
)";

// The first journals did not count the steps an undo brought back.
constexpr const char* kAddUndoneSteps = "ALTER TABLE drops ADD COLUMN undone_steps INTEGER";
// Nor did they keep an undo's steps as they ran: undo_open marks an undo
// begun and not finished, undo_steps holds its outcomes so far.
constexpr const char* kAddUndoOpen =
    "ALTER TABLE drops ADD COLUMN undo_open INTEGER NOT NULL DEFAULT 0";

// The first bytes of the steps hold the first step's source (a path of at
// most 4096 bytes): a list of drops never reads the steps of a large drop.
constexpr const char* kDropColumns =
    "SELECT id, at_ms, zone, source, items, step_count, undone_at_ms, undone_steps, undo_open, "
    "substr(steps, 1, 4608) FROM drops ";

// The folder of the journal holds the names of the user's files: only the
// user may look into it.
bool makeFolder(const QString& folder) {
  if (QFileInfo(folder).isDir())
    return true;
  if (!QDir().mkpath(folder))
    return false;
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return true;
}

} // namespace

bool JournalStore::open(const QString& file) {
  file_ = file;
  const QString folder = QFileInfo(file).absolutePath();
  if (!makeFolder(folder)) {
    db_.setError(QStringLiteral("cannot make the folder %1").arg(folder));
    return false;
  }
  if (!db_.open(file))
    return false;
  // Without a sync at every commit: WAL keeps the file consistent, and a
  // drop lost in a power failure costs only its record.
  if (!db_.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"))
    return false;
  return checkIntegrity() && createTables() && prepareStatements();
}

bool JournalStore::checkIntegrity() {
  SqliteStatement check;
  if (!check.prepare(db_, "PRAGMA quick_check(1)") || check.step() != SqliteStatement::Step::Row)
    return db_.fail();
  const QByteArray answer = check.blob(0);
  if (answer == "ok")
    return true;
  db_.setDamaged(QStringLiteral("the journal is damaged: %1").arg(QString::fromUtf8(answer)));
  return false;
}

QString JournalStore::setAside(const QString& file, qint64 nowMs, QString& error) {
  const QString stamp =
      QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (int attempt = 1; attempt < 100; ++attempt) {
    QString kept = QStringLiteral("%1.damaged-%2").arg(file, stamp);
    if (attempt > 1)
      kept += QStringLiteral("-%1").arg(attempt);
    const platform::Result moved =
        platform::renameNoReplace(toNativePath(file).constData(), toNativePath(kept).constData());
    if (moved.error == std::errc::file_exists)
      continue;
    if (!moved) {
      error = QString::fromLocal8Bit(moved.error.message());
      return QString();
    }
    // The write-ahead log belongs to the damaged file: a new journal must
    // never read it.
    for (const char* suffix : {"-wal", "-shm"}) {
      platform::renameNoReplace(toNativePath(file + QLatin1String(suffix)).constData(),
                                toNativePath(kept + QLatin1String(suffix)).constData());
    }
    return kept;
  }
  error = QString::fromLocal8Bit(std::make_error_code(std::errc::file_exists).message());
  return QString();
}

bool JournalStore::createTables() {
  return inTransaction([this] {
    std::int64_t found = 0;
    {
      SqliteStatement version;
      if (!version.prepare(db_, "PRAGMA user_version") ||
          version.step() != SqliteStatement::Step::Row)
        return db_.fail();
      found = version.integer(0);
    }
    if (found > kSchemaVersion) {
      db_.setError(QStringLiteral("the journal was written by a newer version of the program"));
      return false;
    }
    if (found == 1 && !db_.exec(kAddUndoneSteps))
      return false;
    if ((found == 1 || found == 2) && !db_.exec(kAddUndoOpen))
      return false;
    const QByteArray setVersion = "PRAGMA user_version = " + QByteArray::number(kSchemaVersion);
    return db_.exec(kCreateTables) && db_.exec(setVersion.constData());
  });
}

bool JournalStore::prepareStatements() {
  return insertDrop_.prepare(db_, "INSERT INTO drops(at_ms, zone, source, items, step_count, "
                                  "steps) VALUES(?,?,?,?,?,?)");
}

bool JournalStore::run(SqliteStatement& statement) {
  return statement.run() || db_.fail();
}

bool JournalStore::inTransaction(const std::function<bool()>& work) {
  // IMMEDIATE takes the write lock at once, so a busy journal waits here
  // instead of failing half-way.
  if (!db_.exec("BEGIN IMMEDIATE"))
    return false;
  if (work() && db_.exec("COMMIT"))
    return true;
  const QString error = db_.error();
  db_.exec("ROLLBACK");
  db_.setError(error);
  return false;
}

bool JournalStore::add(DropEntry& drop) {
  return add(drop, StepsCodec::encode(drop.steps), drop.steps.size());
}

bool JournalStore::add(DropEntry& drop, const QByteArray& steps, qint64 stepCount) {
  qint64 id = 0;
  const bool stored = inTransaction([&] {
    insertDrop_.bind(1, drop.atMs);
    insertDrop_.bind(2, std::int64_t(drop.zone));
    insertDrop_.bind(3, std::int64_t(drop.source));
    insertDrop_.bind(4, drop.items);
    insertDrop_.bind(5, std::int64_t(stepCount));
    insertDrop_.bind(6, steps);
    if (!run(insertDrop_))
      return false;
    id = db_.lastInsertId();
    return true;
  });
  if (!stored)
    return false;
  drop.id = id;
  drop.stepCount = stepCount;
  // The drop's time is the clock's word for now, right or wrong.
  if (addedSincePrune_ < 0 || ++addedSincePrune_ >= kPruneEvery)
    return prune(drop.atMs, kKeepDrops, kKeepNewest);
  return true;
}

DropEntry JournalStore::dropAt(const SqliteStatement& row) const {
  DropEntry drop;
  drop.id = row.integer(0);
  drop.atMs = row.integer(1);
  drop.zone = int(row.integer(2));
  drop.source = DropSource(row.integer(3));
  drop.items = row.integer(4);
  drop.stepCount = row.integer(5);
  if (!row.isNull(6))
    drop.undoneAtMs = row.integer(6);
  if (!row.isNull(7))
    drop.undoneSteps = row.integer(7);
  drop.undoInterrupted = row.integer(8) != 0;
  drop.firstItem = StepsCodec::firstSource(row.blob(9)).value_or(QString());
  return drop;
}

std::optional<QList<DropEntry>> JournalStore::latest(int count) {
  SqliteStatement query;
  if (!query.prepare(db_, (QByteArray(kDropColumns) + "ORDER BY id DESC LIMIT ?").constData()))
    return std::nullopt;
  query.bind(1, std::int64_t(count));
  QList<DropEntry> drops;
  SqliteStatement::Step step;
  while ((step = query.step()) == SqliteStatement::Step::Row)
    drops.append(dropAt(query));
  if (step == SqliteStatement::Step::Error) {
    db_.fail();
    return std::nullopt;
  }
  return drops;
}

std::optional<DropEntry> JournalStore::find(qint64 id) {
  SqliteStatement query;
  if (!query.prepare(db_, (QByteArray(kDropColumns) + "WHERE id = ?").constData()))
    return std::nullopt;
  query.bind(1, id);
  if (query.step() != SqliteStatement::Step::Row)
    return std::nullopt;
  return dropAt(query);
}

std::optional<QList<StepEntry>> JournalStore::stepsOf(qint64 dropId) {
  SqliteStatement query;
  if (!query.prepare(db_, "SELECT steps FROM drops WHERE id = ?"))
    return std::nullopt;
  query.bind(1, dropId);
  switch (query.step()) {
  case SqliteStatement::Step::Row:
    break;
  case SqliteStatement::Step::Done:
    return QList<StepEntry>();
  case SqliteStatement::Step::Error:
    db_.fail();
    return std::nullopt;
  }
  std::optional<QList<StepEntry>> steps = StepsCodec::decode(query.blob(0));
  if (!steps) {
    db_.setError(QStringLiteral("the steps of drop %1 cannot be read").arg(dropId));
    return steps;
  }
  if (!addStepsUndone(dropId, *steps))
    return std::nullopt;
  return steps;
}

bool JournalStore::addStepsUndone(qint64 dropId, QList<StepEntry>& steps) {
  SqliteStatement query;
  if (!query.prepare(db_, "SELECT step, outcome, detail FROM undo_steps WHERE drop_id = ?"))
    return false;
  query.bind(1, dropId);
  SqliteStatement::Step row;
  while ((row = query.step()) == SqliteStatement::Step::Row) {
    const qint64 index = query.integer(0);
    const qint64 outcome = query.integer(1);
    if (index < 0 || index >= steps.size() || outcome <= 0 || outcome > qint64(UndoOutcome::Failed))
      continue;
    steps[index].undo = UndoOutcome(outcome);
    steps[index].undoDetail = QString::fromUtf8(query.blob(2));
  }
  return row == SqliteStatement::Step::Done || db_.fail();
}

std::optional<qint64> JournalStore::lastUndoable() {
  SqliteStatement query;
  if (!query.prepare(db_, "SELECT id FROM drops WHERE (undone_at_ms IS NULL OR undo_open = 1) "
                          "AND step_count > 0 ORDER BY id DESC LIMIT 1"))
    return std::nullopt;
  switch (query.step()) {
  case SqliteStatement::Step::Row:
    return query.integer(0);
  case SqliteStatement::Step::Done:
    return 0;
  case SqliteStatement::Step::Error:
    break;
  }
  db_.fail();
  return std::nullopt;
}

JournalStore::Claim JournalStore::claimUndo(qint64 dropId, qint64 atMs) {
  SqliteStatement update;
  if (!update.prepare(db_, "UPDATE drops SET undone_at_ms = ?, undo_open = 1 WHERE id = ? AND "
                           "(undone_at_ms IS NULL OR undo_open = 1)"))
    return Claim::Failed;
  update.bind(1, atMs);
  update.bind(2, dropId);
  if (!run(update))
    return Claim::Failed;
  if (db_.changes() == 1)
    return Claim::Claimed;
  return find(dropId) ? Claim::AlreadyUndone : Claim::Missing;
}

bool JournalStore::saveStepUndo(qint64 dropId, qsizetype index, const StepEntry& step) {
  // A step another undo of the same drop recorded first keeps its outcome,
  // unless this one brought the item back.
  SqliteStatement insert;
  if (!insert.prepare(db_, "INSERT INTO undo_steps(drop_id, step, outcome, detail) "
                           "VALUES(?,?,?,?) ON CONFLICT(drop_id, step) DO UPDATE SET "
                           "outcome = excluded.outcome, detail = excluded.detail "
                           "WHERE excluded.outcome = 1"))
    return db_.fail();
  insert.bind(1, dropId);
  insert.bind(2, std::int64_t(index));
  insert.bind(3, std::int64_t(step.undo));
  insert.bind(4, step.undoDetail.toUtf8());
  return run(insert);
}

bool JournalStore::saveUndo(qint64 dropId, const QList<StepEntry>& steps) {
  return inTransaction([&] {
    SqliteStatement update;
    if (!update.prepare(db_, "UPDATE drops SET steps = ?, undone_steps = ?, undo_open = 0 "
                             "WHERE id = ?"))
      return db_.fail();
    const auto undone = std::count_if(steps.cbegin(), steps.cend(), [](const StepEntry& step) {
      return step.undo == UndoOutcome::Undone;
    });
    update.bind(1, StepsCodec::encode(steps));
    update.bind(2, std::int64_t(undone));
    update.bind(3, dropId);
    SqliteStatement kept;
    if (!run(update) || !kept.prepare(db_, "DELETE FROM undo_steps WHERE drop_id = ?"))
      return db_.fail();
    kept.bind(1, dropId);
    return run(kept);
  });
}

bool JournalStore::deferCheckpoints() {
  return db_.exec("PRAGMA wal_autocheckpoint=0");
}

bool JournalStore::checkpoint() {
  // PASSIVE: a reader of the journal is never kept waiting.
  return db_.exec("PRAGMA wal_checkpoint(PASSIVE)");
}

bool JournalStore::prune(qint64 nowMs, int keepDrops, int keepNewest) {
  addedSincePrune_ = 0;
  SqliteStatement drops;
  if (!drops.prepare(db_, "DELETE FROM drops WHERE (at_ms < ?1 AND id <= coalesce("
                          "(SELECT id FROM drops ORDER BY id DESC LIMIT 1 OFFSET ?3), 0)) "
                          "OR id <= "
                          "(SELECT id FROM drops ORDER BY id DESC LIMIT 1 OFFSET ?2)"))
    return db_.fail();
  drops.bind(1, nowMs - kKeepDays * kDayMs);
  drops.bind(2, std::int64_t(keepDrops));
  drops.bind(3, std::int64_t(keepNewest));
  SqliteStatement steps;
  return run(drops) &&
         steps.prepare(db_, "DELETE FROM undo_steps WHERE drop_id NOT IN (SELECT id FROM drops)") &&
         run(steps);
}
