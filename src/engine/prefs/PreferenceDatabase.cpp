#include "engine/prefs/PreferenceDatabase.h"

#include <cmath>
#include <functional>
#include <limits>

// Contents
//   1. Schema and its changelog
//   2. Telling an unusable file from a passing failure
//   3. Reading one row
//   4. Checking a file before anything is written to it
//   5. Opening: check, journal, schema, migration, load
//   6. Reading a connected file without writing
//   7. Transactions and committing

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
          result.code,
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

// --- 4. Checking a file before anything is written to it ---------------------

struct FileFacts {
  std::int64_t version = 0;
};

// Ok when the connected file is a store this build reads (or an empty file).
OpenResult Check(sqlite3* db, FileFacts& facts) {
  std::int64_t version = 0;
  if (SqlResult result = QueryInt(db, "PRAGMA user_version", version); !result.Ok()) return Refuse(result);
  if (version > PreferenceStore::kSchemaVersion) {
    return {OpenStatus::Unusable,
            "written by a newer version (schema " + std::to_string(version) + ", this build reads up to " +
                std::to_string(PreferenceStore::kSchemaVersion) + ")",
            SQLITE_OK,
            {}};
  }
  if (version < 0) return {OpenStatus::Unusable, "invalid schema version " + std::to_string(version), SQLITE_OK, {}};
  std::int64_t tables = 0;
  if (SqlResult result = QueryInt(db, "SELECT count(*) FROM sqlite_master", tables); !result.Ok()) {
    return Refuse(result);
  }
  if (version == 0 && tables > 0) {
    return {OpenStatus::Unusable, "not a preference store (a database without a schema version)", SQLITE_OK, {}};
  }
  std::string check;
  if (SqlResult result = QueryText(db, "PRAGMA quick_check(1)", check); !result.Ok()) return Refuse(result);
  if (check != "ok") return {OpenStatus::Unusable, "damaged: " + check, SQLITE_OK, {}};
  facts.version = version;
  return {};
}

}  // namespace

// --- 5. Opening ----------------------------------------------------------------

OpenResult PreferenceDatabase::Open(const std::string& location, std::unique_ptr<PreferenceDatabase>& database,
                                    PreferenceMap& values) {
  database.reset();
  values.clear();

  DatabaseHandle db;
  if (SqlResult result = Connect(location, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db); !result.Ok()) {
    return Refuse(result);
  }
  // Everything up to the journal switch only reads, so a file that turns
  // out to be unusable is moved aside exactly as it was found.
  FileFacts facts;
  if (OpenResult checked = Check(db.get(), facts); checked.status != OpenStatus::Ok) return checked;

  auto opening = std::make_unique<PreferenceDatabase>(std::move(db));
  sqlite3* handle = opening->db_.get();
  const bool current = facts.version == PreferenceStore::kSchemaVersion;
  if (current) {
    if (SqlResult result = opening->PrepareRowStatements(); !result.Ok()) return Refuse(result, "wrong schema");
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
  if (SqlResult result = opening->PrepareTransactionStatements(); !result.Ok()) return Refuse(result);

  if (facts.version == 0) {
    SqlResult created = opening->InTransaction([&] {
      SqlResult step = Execute(handle, kCreateSchema);
      return step.Ok() ? SetVersion(handle, PreferenceStore::kSchemaVersion) : step;
    });
    if (!created.Ok()) return {OpenStatus::Failed, "cannot create the store: " + created.message, created.code, {}};
  } else if (!current) {
    SqlResult migrated = opening->InTransaction([&] { return Migrate(handle, facts.version); });
    if (!migrated.Ok()) return Refuse(migrated, "cannot migrate from schema " + std::to_string(facts.version));
  }
  if (!current) {
    if (SqlResult result = opening->PrepareRowStatements(); !result.Ok()) return Refuse(result, "wrong schema");
  }

  if (SqlResult result = opening->Load(values, opened.problems); !result.Ok()) {
    values.clear();
    return Refuse(result);
  }
  database = std::move(opening);
  return opened;
}

SqlResult PreferenceDatabase::PrepareTransactionStatements() {
  sqlite3* db = db_.get();
  // IMMEDIATE takes the write lock at the start, so a save never fails half
  // way for want of it.
  SqlResult result = Prepare(db, "BEGIN IMMEDIATE", begin_);
  if (result.Ok()) result = Prepare(db, "COMMIT", commit_);
  if (result.Ok()) result = Prepare(db, "ROLLBACK", rollback_);
  return result;
}

SqlResult PreferenceDatabase::PrepareRowStatements() {
  sqlite3* db = db_.get();
  SqlResult result = Prepare(db, "SELECT key, kind, value FROM prefs", select_);
  if (result.Ok()) result = Prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", upsert_);
  if (result.Ok()) result = Prepare(db, "DELETE FROM prefs WHERE key = ?1", erase_);
  if (result.Ok()) result = Prepare(db, "DELETE FROM prefs", clear_);
  return result;
}

// --- 6. Reading a connected file without writing ------------------------------

OpenResult ReadConnected(DatabaseHandle db, PreferenceMap& values) {
  values.clear();
  FileFacts facts;
  if (OpenResult checked = Check(db.get(), facts); checked.status != OpenStatus::Ok) return checked;
  if (facts.version == 0) return {};  // an empty file: a store not made yet holds no keys
  if (facts.version != PreferenceStore::kSchemaVersion) {
    // Migrating would write; the file is fine for a build that can.
    return {OpenStatus::Failed,
            "schema " + std::to_string(facts.version) + " needs migrating, which cannot be written here",
            SQLITE_OK,
            {}};
  }
  PreferenceDatabase reader(std::move(db));
  if (SqlResult result = reader.PrepareRowStatements(); !result.Ok()) return Refuse(result, "wrong schema");
  OpenResult opened;
  if (SqlResult result = reader.Load(values, opened.problems); !result.Ok()) {
    values.clear();
    return Refuse(result);
  }
  return opened;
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

// --- 7. Transactions and committing --------------------------------------------

SqlResult PreferenceDatabase::InTransaction(const std::function<SqlResult()>& work) {
  sqlite3* db = db_.get();
  SqlResult result = Step(db, begin_.get());
  if (!result.Ok()) return result;
  result = work();
  if (result.Ok()) result = Step(db, commit_.get());
  // A failed COMMIT can leave the transaction open; close it either way.
  if (!result.Ok() && sqlite3_get_autocommit(db) == 0) Step(db, rollback_.get());
  return result;
}

SqlResult PreferenceDatabase::Commit(bool clearFirst, const PreferenceMap& values, const KeySet& dirty) {
  return InTransaction([&] { return WriteAll(clearFirst, values, dirty); });
}

SqlResult PreferenceDatabase::WriteAll(bool clearFirst, const PreferenceMap& values, const KeySet& dirty) {
  sqlite3* db = db_.get();
  if (clearFirst) {
    if (SqlResult result = Step(db, clear_.get()); !result.Ok()) return result;
  }
  for (const std::string& key : dirty) {
    const auto found = values.find(key);
    if (found == values.end()) {
      BindText(erase_.get(), 1, key);
      if (SqlResult result = Step(db, erase_.get()); !result.Ok()) return result;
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
    if (SqlResult result = Step(db, upsert); !result.Ok()) return result;
  }
  return {};
}

}  // namespace engine::prefs
