#pragma once

#include <QString>

struct sqlite3;

// One connection to an SQLite database file, closed with the object.
class SqliteDatabase {
public:
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens or creates the file; false with error() set when that fails.
  bool open(const QString& file);
  // Runs statements that return no rows.
  bool exec(const char* sql);
  QString error() const { return error_; }
  void setError(const QString& error) { error_ = error; }
  // The rowid of the last row this connection inserted.
  qint64 lastInsertId() const;
  // Rows changed by this connection's last statement.
  int changes() const;
  // Keeps the reason of a failure of this connection's last call.
  bool fail();
  // The file is not a database, or is damaged: no retry will read it.
  bool damaged() const { return damaged_; }
  void setDamaged(const QString& error) {
    error_ = error;
    damaged_ = true;
  }

  sqlite3* handle() const { return db_; }

private:
  sqlite3* db_ = nullptr;
  QString error_;
  bool damaged_ = false;
};
