/*
 * Wraps one statement prepared on a `SqliteDatabase`. A failed prepare is reported through that
 * database's `fail()`, so its error and damaged flag stay current. After binding, `step` reads
 * rows one at a time, and `run` executes a statement that returns no rows.
 */
#include "SqliteStatement.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

bool SqliteStatement::prepare(SqliteDatabase& db, const char* sql) {
  // Preparing again first finalizes the previous statement; finalizing null does nothing.
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  if (sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
      SQLITE_OK)
    return db.fail();
  return true;
}

void SqliteStatement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
}

void SqliteStatement::bind(int index, const QByteArray& blob) {
  // `SQLITE_TRANSIENT` makes SQLite copy the bytes, so the `QByteArray` may go away right after
  // binding.
  sqlite3_bind_blob(stmt_, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
}

SqliteStatement::Step SqliteStatement::step() {
  switch (sqlite3_step(stmt_)) {
  case SQLITE_ROW:
    return Step::Row;
  case SQLITE_DONE:
    return Step::Done;
  default:
    return Step::Error;
  }
}

bool SqliteStatement::run() {
  const bool done = step() == Step::Done;
  // Resets even on error, so the statement can run again.
  reset();
  return done;
}

void SqliteStatement::reset() {
  sqlite3_reset(stmt_);
  // Clears every parameter to NULL, so a later run cannot reuse a stale value.
  sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

QByteArray SqliteStatement::blob(int column) const {
  // The blob is fetched before its size, as SQLite requires. A zero-length blob yields a null
  // pointer and an empty array.
  const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}
