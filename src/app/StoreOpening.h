#pragma once
// Opening and filling the preference store a tester's command names. What
// the store logs while it opens is held back: a command that then refuses
// to go on says so once, in its own message; one that goes on passes the
// lines on.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

struct OpenedStore {
  std::unique_ptr<engine::PreferenceStore> store;
  std::vector<engine::LogLine> openingLines;
};

// The folder of the file must exist: a command does not make folders.
OpenedStore OpenNamedStore(const std::filesystem::path& file, engine::Log& log);

// Sets the entry's key to its value, of its kind.
void StoreEntry(engine::PreferenceStore& store, const engine::PreferenceEntry& entry);

// Writes held-back lines to standard error, as the terminal sink does.
void PrintLines(const std::vector<engine::LogLine>& lines);

}  // namespace app
