#pragma once
// The SQLite side of the preference store: opening and checking the file,
// migrating older schemas, loading every row, and committing changes.

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Sqlite.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::prefs {

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;
using KeySet = std::set<std::string, std::less<>>;

enum class OpenStatus {
  Ok,
  Unusable,  // not a store this build can use: move it aside and start anew
  Failed,    // the file may be fine (locked, I/O trouble): leave it alone
};

struct OpenResult {
  OpenStatus status = OpenStatus::Ok;
  std::string reason;                  // why, when not Ok
  int code = SQLITE_OK;                // the SQLite result behind it, when there is one
  std::vector<std::string> problems;   // rows skipped or settings refused, when Ok
};

class PreferenceDatabase {
 public:
  // Opens `location` (a file name, or ":memory:"), creating the schema in a
  // new file, and loads every row into `values`. `database` is set only
  // when the result is Ok.
  static OpenResult Open(const std::string& location, std::unique_ptr<PreferenceDatabase>& database,
                         PreferenceMap& values);

  // Loads every row of a store file that this process cannot write, without
  // changing it (see ReadOnlyOpen.cpp). Nothing is kept open.
  static OpenResult ReadOnly(const std::filesystem::path& file, PreferenceMap& values);

  // Writes the `dirty` keys (their values from `values`; absent ones are
  // deleted), after removing every row when `clearFirst`, as one transaction.
  // Nothing is written when it fails.
  SqlResult Commit(bool clearFirst, const PreferenceMap& values, const KeySet& dirty);

  explicit PreferenceDatabase(DatabaseHandle db) : db_(std::move(db)) {}

 private:
  friend OpenResult ReadConnected(DatabaseHandle db, PreferenceMap& values);

  SqlResult PrepareTransactionStatements();
  SqlResult PrepareRowStatements();
  SqlResult InTransaction(const std::function<SqlResult()>& work);
  SqlResult Load(PreferenceMap& values, std::vector<std::string>& problems);
  SqlResult WriteAll(bool clearFirst, const PreferenceMap& values, const KeySet& dirty);

  // Statements are prepared once and reused by every save; they are
  // finalised before the connection closes (members go in reverse order).
  DatabaseHandle db_;
  StatementHandle begin_;
  StatementHandle commit_;
  StatementHandle rollback_;
  StatementHandle select_;
  StatementHandle upsert_;
  StatementHandle erase_;
  StatementHandle clear_;
};

// Checks a connected store file and loads every row, only reading: the
// shared last step of every read-only way in.
OpenResult ReadConnected(DatabaseHandle db, PreferenceMap& values);

}  // namespace engine::prefs
