#pragma once

#include <QString>

#include <cstdint>

class SqliteDatabase;
struct sqlite3_stmt;

// A statement prepared once and run many times: bind, step, reset.
class SqliteStatement {
public:
  enum class Step { Row, Done, Error };

  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool prepare(SqliteDatabase& db, const char* sql);

  // Parameters count from 1, as in the SQL text.
  void bind(int index, std::int64_t value);
  void bind(int index, const QByteArray& blob);

  Step step();
  // Runs a statement that returns no rows and makes it ready to run again.
  bool run();
  void reset();

  // Columns count from 0.
  bool isNull(int column) const;
  std::int64_t integer(int column) const;
  QByteArray blob(int column) const;

private:
  sqlite3_stmt* stmt_ = nullptr;
};
