#pragma once
// Thin ownership wrappers over the SQLite C interface, private to the
// preference store. Every value reaches SQL as a bound parameter.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::prefs {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The outcome of a SQLite call: its result code and, on failure, the
// database's own explanation.
struct SqlResult {
  int code = SQLITE_OK;
  std::string message;

  bool Ok() const { return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW; }
};

SqlResult ResultOf(sqlite3* db, int code);

// Opens a connection with the sqlite3_open_v2 `flags`, with extended result
// codes and a short wait for another process's lock. `db` is set only on success.
SqlResult Connect(const std::string& location, int flags, DatabaseHandle& db);

// Runs SQL that takes no parameters (pragmas, BEGIN, COMMIT).
SqlResult Execute(sqlite3* db, const char* sql);

// Prepares one statement; `statement` is left empty on failure.
SqlResult Prepare(sqlite3* db, std::string_view sql, StatementHandle& statement);

// Runs a prepared statement that yields no rows, then resets it and clears
// its bindings for the next use.
SqlResult Step(sqlite3* db, sqlite3_stmt* statement);

// Runs a statement that yields a single text or integer, for pragmas.
SqlResult QueryText(sqlite3* db, const char* sql, std::string& out);
SqlResult QueryInt(sqlite3* db, const char* sql, std::int64_t& out);

// Binds `text` without copying; it must outlive the statement's next step.
int BindText(sqlite3_stmt* statement, int index, std::string_view text);

}  // namespace engine::prefs
