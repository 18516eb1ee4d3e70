/*
 * Reads a store file into a list of entries, or explains in one text why it could not. Each check
 * returns at its first failure and the entries are filled last, so a result with a problem has no
 * entries.
 */
#include "devtools/saves/ReadOnlyStore.h"

#include <system_error>

#include "engine/prefs/PreferenceDatabase.h"

namespace devtools {

namespace fs = std::filesystem;

StoredKeys ReadStoreReadOnly(const fs::path& file) {
  StoredKeys keys;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  // Tested before error, because a missing file may set the error code as well.
  if (status.type() == fs::file_type::not_found) {
    keys.missing = true;
    keys.problem = "\"" + file.string() + "\" does not exist";
    return keys;
  }
  if (error) {
    keys.problem = "cannot look at \"" + file.string() + "\": " + error.message();
    return keys;
  }
  if (!fs::is_regular_file(status)) {
    keys.problem = "\"" + file.string() + "\" is not a store file";
    return keys;
  }
  engine::prefs::PreferenceMap values;
  const engine::prefs::OpenResult result = engine::prefs::PreferenceDatabase::ReadOnly(file, values);
  if (result.status != engine::prefs::OpenStatus::Ok) {
    keys.problem = "cannot read \"" + file.string() + "\": " + result.reason;
    return keys;
  }
  // A single unusable row rejects the whole file, so a partial list is not mistaken for a full
  // one.
  if (!result.problems.empty()) {
    keys.problem = "\"" + file.string() + "\" holds rows that cannot be used: " + result.problems.front();
    return keys;
  }
  for (auto& [key, value] : values) keys.entries.push_back({key, std::move(value)});
  return keys;
}

}  // namespace devtools
