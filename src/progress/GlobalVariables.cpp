#include "progress/GlobalVariables.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

namespace {

struct Attached {
  engine::Log* log = nullptr;
  engine::PreferenceStore* prefs = nullptr;
  const engine::ResourceLoader* resources = nullptr;
};

Attached& Services() {
  static Attached services;
  return services;
}

engine::Log& SilentLog() {
  static engine::Log log;
  return log;
}

}  // namespace

void GlobalVariables::Attach(StoryServices services) {
  Services() = Attached{&services.log, &services.prefs, &services.resources};
}

void GlobalVariables::Detach() { Services() = Attached{}; }

engine::Log& GlobalVariables::Log() {
  engine::Log* log = Services().log;
  return log ? *log : SilentLog();
}

engine::PreferenceStore& GlobalVariables::Prefs() {
  if (engine::PreferenceStore* prefs = Services().prefs) return *prefs;
  static std::unique_ptr<engine::PreferenceStore> memoryOnly;
  if (!memoryOnly) {
    Log().Error("GlobalVariables: no preference store is attached; progress is kept in memory only");
    memoryOnly = engine::PreferenceStore::InMemory(SilentLog());
  }
  return *memoryOnly;
}

const engine::ResourceLoader* GlobalVariables::Resources() { return Services().resources; }

std::int32_t GlobalVariables::StoredInt(std::string_view key, std::int32_t defaultValue) {
  const auto value = Prefs().Get(key);
  if (!value) return defaultValue;
  if (const auto* number = std::get_if<std::int32_t>(&*value)) return *number;
  Log().Error("GlobalVariables: the stored \"" + std::string(key) + "\" is not an integer; " +
              std::to_string(defaultValue) + " is used");
  return defaultValue;
}

std::optional<std::string> GlobalVariables::StoredText(std::string_view key) {
  const auto value = Prefs().Get(key);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&*value); text && !text->empty()) return *text;
  Log().Error("GlobalVariables: the stored \"" + std::string(key) + "\" is not a usable text");
  return std::nullopt;
}

}  // namespace game
