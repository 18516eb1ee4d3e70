#pragma once
// Reads every key of a preference store file without changing it: no
// migration, nothing moved aside, nothing created. A file that cannot be
// read is reported, not repaired; the game's own opening would move it aside.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace devtools {

struct StoredKeys {
  std::vector<engine::PreferenceEntry> entries;  // in key order
  std::string problem;                           // empty when every key was read
  bool missing = false;                          // the file does not exist (problem says so)
};

StoredKeys ReadStoreReadOnly(const std::filesystem::path& file);

}  // namespace devtools
