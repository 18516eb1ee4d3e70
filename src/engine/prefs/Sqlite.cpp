#include "engine/prefs/Sqlite.h"

namespace engine::prefs {

SqlResult ResultOf(sqlite3* db, int code) {
  SqlResult result{code, {}};
  if (!result.Ok()) {
    // The connection's message can belong to an earlier call when `code`
    // came from elsewhere; the generic text is always right.
    const char* detail = db != nullptr ? sqlite3_errmsg(db) : nullptr;
    result.message = detail != nullptr && sqlite3_errcode(db) == code ? detail : sqlite3_errstr(code);
  }
  return result;
}

SqlResult Connect(const std::string& location, int flags, DatabaseHandle& db) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
  DatabaseHandle opened(raw);
  if (code != SQLITE_OK) return ResultOf(opened.get(), code);
  sqlite3_extended_result_codes(opened.get(), 1);
  // Another process (the prefs command) may hold the write lock briefly.
  sqlite3_busy_timeout(opened.get(), 500);
  db = std::move(opened);
  return {};
}

SqlResult Execute(sqlite3* db, const char* sql) {
  return ResultOf(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

SqlResult Prepare(sqlite3* db, std::string_view sql, StatementHandle& statement) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  statement.reset(raw);
  return ResultOf(db, code);
}

SqlResult Step(sqlite3* db, sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  SqlResult result = ResultOf(db, code);  // before the reset, which may change the message
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

SqlResult QueryText(sqlite3* db, const char* sql, std::string& out) {
  StatementHandle statement;
  SqlResult result = Prepare(db, sql, statement);
  if (!result.Ok()) return result;
  const int code = sqlite3_step(statement.get());
  if (code == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement.get(), 0);
    out.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    return {};
  }
  return code == SQLITE_DONE ? SqlResult{SQLITE_ERROR, "no result"} : ResultOf(db, code);
}

SqlResult QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  StatementHandle statement;
  SqlResult result = Prepare(db, sql, statement);
  if (!result.Ok()) return result;
  const int code = sqlite3_step(statement.get());
  if (code == SQLITE_ROW) {
    out = sqlite3_column_int64(statement.get(), 0);
    return {};
  }
  return code == SQLITE_DONE ? SqlResult{SQLITE_ERROR, "no result"} : ResultOf(db, code);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would store as NULL.
  const char* data = text.empty() ? "" : text.data();
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace engine::prefs
