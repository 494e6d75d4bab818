/*
 * Holds one SQLite connection, opened without SQLite's own mutex and waiting up to
 * `kBusyTimeoutMs` on another writer's lock. Failures leave the message in `error_`. The damaged
 * flag, once set by a not-a-database or corruption code, stays set.
 */
#include "SqliteDatabase.h"

#include "NativePath.h"

#include <sqlite3.h>

namespace {

// Another process of the same user (the desktop program and the command
// line) may be writing; its transactions are short.
constexpr int kBusyTimeoutMs = 3000;

} // namespace

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close_v2(db_);
}

bool SqliteDatabase::open(const QString& file) {
  const QByteArray path = toNativePath(file);
  const int rc =
      sqlite3_open_v2(path.constData(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still leave a handle that carries the message, and that handle must be
    // closed. Without one, the text comes from the result code.
    error_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  // Turns on extended codes, which `fail()` reduces to their primary code.
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return true;
}

bool SqliteDatabase::exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail();
  return true;
}

bool SqliteDatabase::fail() {
  error_ = QString::fromUtf8(sqlite3_errmsg(db_));
  // The low byte of an extended code is its primary code, so every corruption variant counts.
  const int code = sqlite3_extended_errcode(db_) & 0xff;
  damaged_ = damaged_ || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
  return false;
}

qint64 SqliteDatabase::lastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

int SqliteDatabase::changes() const {
  return sqlite3_changes(db_);
}
