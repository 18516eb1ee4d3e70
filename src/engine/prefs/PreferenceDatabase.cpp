#include "engine/prefs/PreferenceDatabase.h"

#include <cmath>
#include <functional>
#include <limits>

// Contents
//   1. Schema and its changelog
//   2. Telling an unusable file from a passing failure
//   3. Reading one row
//   4. Opening: version, integrity, schema, journal, migration, load
//   5. Committing

namespace engine::prefs {
namespace {

// --- 1. Schema and its changelog -------------------------------------------
//
// Version 1: one row per key; `kind` says which of int32 (0), float (1) or
// text (2) `value` holds. `value` has no declared type so SQLite keeps text
// that looks numeric as text.
//
// To change the schema: raise PreferenceStore::kSchemaVersion and add the
// step from the previous version to Migrate().

enum Kind : int { kIntKind = 0, kFloatKind = 1, kTextKind = 2 };

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value NOT NULL"
    ") WITHOUT ROWID";

SqlResult SetVersion(sqlite3* db, int version) {
  // Pragmas take no bound parameters; the number is our own constant.
  const std::string sql = "PRAGMA user_version = " + std::to_string(version);
  return Execute(db, sql.c_str());
}

SqlResult Migrate(sqlite3* db, std::int64_t from) {
  for (std::int64_t version = from; version < PreferenceStore::kSchemaVersion; ++version) {
    switch (version) {
      // case 1: return the step from version 1 to 2 here.
      default:
        return {SQLITE_ERROR, "no migration from schema version " + std::to_string(version)};
    }
  }
  return SetVersion(db, PreferenceStore::kSchemaVersion);
}

SqlResult InTransaction(sqlite3* db, const std::function<SqlResult()>& work) {
  SqlResult result = Execute(db, "BEGIN IMMEDIATE");
  if (!result.Ok()) return result;
  result = work();
  if (result.Ok()) result = Execute(db, "COMMIT");
  // A failed COMMIT can leave the transaction open; close it either way.
  if (!result.Ok() && sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
  return result;
}

// --- 2. Telling an unusable file from a passing failure ----------------------

bool MeansUnusable(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // from preparing our statements: tables or columns missing
      return true;
    default:  // locked, busy, out of memory, disk I/O, read-only, full
      return false;
  }
}

OpenResult Refuse(const SqlResult& result, std::string_view what = {}) {
  return {MeansUnusable(result.code) ? OpenStatus::Unusable : OpenStatus::Failed,
          what.empty() ? result.message : std::string(what) + ": " + result.message,
          {}};
}

// --- 3. Reading one row ------------------------------------------------------

// Fills `out` from the current row; false when the row does not hold a
// value of the kind it names.
bool ReadValue(sqlite3_stmt* row, PreferenceValue& out) {
  const std::int64_t kind = sqlite3_column_int64(row, 1);
  const int type = sqlite3_column_type(row, 2);
  if (kind == kIntKind && type == SQLITE_INTEGER) {
    const std::int64_t value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
      return false;
    }
    out.emplace<std::int32_t>(static_cast<std::int32_t>(value));
    return true;
  }
  if (kind == kFloatKind && type == SQLITE_FLOAT) {
    const double value = sqlite3_column_double(row, 2);
    // Narrowing a finite double beyond the float range is undefined.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out.emplace<float>(static_cast<float>(value));
    return true;
  }
  if (kind == kTextKind && type == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 2));
    out.emplace<std::string>(text != nullptr ? text : "", text != nullptr ? size : 0);
    return true;
  }
  return false;
}

}  // namespace

// --- 4. Opening ----------------------------------------------------------------

OpenResult PreferenceDatabase::Open(const std::string& location, std::unique_ptr<PreferenceDatabase>& database,
                                    PreferenceMap& values) {
  database.reset();
  values.clear();

  sqlite3* raw = nullptr;
  const int openCode = sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DatabaseHandle db(raw);
  if (openCode != SQLITE_OK) return Refuse(ResultOf(db.get(), openCode));
  sqlite3_extended_result_codes(db.get(), 1);
  // Another process (the prefs command) may hold the write lock briefly.
  sqlite3_busy_timeout(db.get(), 500);

  // Everything up to the journal switch only reads, so a file that turns
  // out to be unusable is moved aside exactly as it was found.
  std::int64_t version = 0;
  if (SqlResult result = QueryInt(db.get(), "PRAGMA user_version", version); !result.Ok()) {
    return Refuse(result);
  }
  if (version > PreferenceStore::kSchemaVersion) {
    return {OpenStatus::Unusable,
            "written by a newer version (schema " + std::to_string(version) + ", this build reads up to " +
                std::to_string(PreferenceStore::kSchemaVersion) + ")",
            {}};
  }
  if (version < 0) return {OpenStatus::Unusable, "invalid schema version " + std::to_string(version), {}};
  std::int64_t tables = 0;
  if (SqlResult result = QueryInt(db.get(), "SELECT count(*) FROM sqlite_master", tables); !result.Ok()) {
    return Refuse(result);
  }
  if (version == 0 && tables > 0) {
    return {OpenStatus::Unusable, "not a preference store (a database without a schema version)", {}};
  }
  std::string check;
  if (SqlResult result = QueryText(db.get(), "PRAGMA quick_check(1)", check); !result.Ok()) {
    return Refuse(result);
  }
  if (check != "ok") return {OpenStatus::Unusable, "damaged: " + check, {}};

  auto opening = std::make_unique<PreferenceDatabase>(std::move(db));
  sqlite3* handle = opening->db_.get();
  const bool current = version == PreferenceStore::kSchemaVersion;
  if (current) {
    if (SqlResult result = opening->PrepareStatements(); !result.Ok()) return Refuse(result, "wrong schema");
  }

  OpenResult opened;
  std::string mode;
  if (SqlResult result = QueryText(handle, "PRAGMA journal_mode = WAL", mode); !result.Ok()) {
    return Refuse(result, "cannot switch to write-ahead logging");
  }
  if (mode != "wal" && mode != "memory") {
    opened.problems.push_back("write-ahead logging unavailable, journal mode stays " + mode);
  }
  // FULL makes every committed save survive a power cut, not only a crash.
  if (SqlResult result = Execute(handle, "PRAGMA synchronous = FULL"); !result.Ok()) {
    return Refuse(result, "cannot set synchronous mode");
  }

  if (version == 0) {
    SqlResult created = InTransaction(handle, [&] {
      SqlResult step = Execute(handle, kCreateSchema);
      return step.Ok() ? SetVersion(handle, PreferenceStore::kSchemaVersion) : step;
    });
    if (!created.Ok()) return {OpenStatus::Failed, "cannot create the store: " + created.message, {}};
  } else if (!current) {
    SqlResult migrated = InTransaction(handle, [&] { return Migrate(handle, version); });
    if (!migrated.Ok()) return Refuse(migrated, "cannot migrate from schema " + std::to_string(version));
  }
  if (!current) {
    if (SqlResult result = opening->PrepareStatements(); !result.Ok()) return Refuse(result, "wrong schema");
  }

  if (SqlResult result = opening->Load(values, opened.problems); !result.Ok()) {
    values.clear();
    return Refuse(result);
  }
  database = std::move(opening);
  return opened;
}

SqlResult PreferenceDatabase::PrepareStatements() {
  sqlite3* db = db_.get();
  SqlResult result = Prepare(db, "SELECT key, kind, value FROM prefs", select_);
  if (result.Ok()) result = Prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", upsert_);
  if (result.Ok()) result = Prepare(db, "DELETE FROM prefs WHERE key = ?1", erase_);
  if (result.Ok()) result = Prepare(db, "DELETE FROM prefs", clear_);
  return result;
}

SqlResult PreferenceDatabase::Load(PreferenceMap& values, std::vector<std::string>& problems) {
  sqlite3_stmt* row = select_.get();
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(row)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::string name(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    PreferenceValue value;
    if (ReadValue(row, value)) {
      values.insert_or_assign(name, std::move(value));
    } else {
      // Left in the file untouched: the next value set under this key replaces it.
      problems.push_back("key \"" + name + "\" holds an unreadable value; ignored");
    }
  }
  sqlite3_reset(row);
  return ResultOf(db_.get(), code);
}

// --- 5. Committing ------------------------------------------------------------

SqlResult PreferenceDatabase::Commit(bool clearFirst, const PreferenceMap& values, const KeySet& dirty) {
  return InTransaction(db_.get(), [&] { return WriteAll(clearFirst, values, dirty); });
}

SqlResult PreferenceDatabase::WriteAll(bool clearFirst, const PreferenceMap& values, const KeySet& dirty) {
  sqlite3* db = db_.get();
  auto run = [db](sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ResultOf(db, code);
  };

  if (clearFirst) {
    if (SqlResult result = run(clear_.get()); !result.Ok()) return result;
  }
  for (const std::string& key : dirty) {
    const auto found = values.find(key);
    if (found == values.end()) {
      BindText(erase_.get(), 1, key);
      if (SqlResult result = run(erase_.get()); !result.Ok()) return result;
      continue;
    }
    sqlite3_stmt* upsert = upsert_.get();
    BindText(upsert, 1, key);
    const PreferenceValue& value = found->second;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(upsert, 2, kIntKind);
      sqlite3_bind_int(upsert, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      sqlite3_bind_int(upsert, 2, kFloatKind);
      sqlite3_bind_double(upsert, 3, static_cast<double>(*real));
    } else {
      sqlite3_bind_int(upsert, 2, kTextKind);
      BindText(upsert, 3, std::get<std::string>(value));
    }
    if (SqlResult result = run(upsert); !result.Ok()) return result;
  }
  return {};
}

}  // namespace engine::prefs
