/*
 * Opens a named preference store while collecting the warnings logged on the way, and moves typed
 * entries into a store.
 */
#include "app/StoreOpening.h"

namespace app {

OpenedStore OpenNamedStore(const std::filesystem::path& file, engine::Log& log) {
  auto opening = std::make_shared<engine::MemoryLogSink>(engine::LogLevel::Warning);
  log.AddSink(opening);
  OpenedStore opened;
  opened.store = engine::PreferenceStore::OpenFile(file, log, {.createMissingFolders = false});
  // Detaching the sink before returning limits openingLines to what the opening itself logged.
  log.RemoveSink(opening.get());
  opened.openingLines = opening->Lines();
  return opened;
}

void StoreEntry(engine::PreferenceStore& store, const engine::PreferenceEntry& entry) {
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The setter follows the type held by the variant, and what is neither std::int32_t nor
        // float goes to SetString.
        if constexpr (std::is_same_v<T, std::int32_t>)
          store.SetInt(entry.key, value);
        else if constexpr (std::is_same_v<T, float>)
          store.SetFloat(entry.key, value);
        else
          store.SetString(entry.key, value);
      },
      entry.value);
}

void PrintLines(const std::vector<engine::LogLine>& lines) {
  engine::TerminalLogSink terminal;
  for (const engine::LogLine& line : lines) terminal.Write(line);
}

}  // namespace app
