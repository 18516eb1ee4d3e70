/*
 * Holds the attached services behind the static story state and gives the other progress code its
 * access to them. Log and Prefs fall back to a sinkless log and an in-memory store, so callers get
 * a usable reference either way, while a missing resource loader is passed on as null. The typed
 * readers at the end turn stored values into a number or text and log a value of the wrong kind.
 */
#include "progress/GlobalVariables.h"

#include "engine/prefs/PreferenceStore.h"
#include "platform/text/Utf8.h"
#include "story/Parser.h"

namespace game {

namespace {

// Pointers, because null marks a detached service; the objects belong to whoever called Attach.
// The three are set and cleared together.
struct Attached {
  engine::Log* log = nullptr;
  engine::PreferenceStore* prefs = nullptr;
  const engine::ResourceLoader* resources = nullptr;
};

// A function-local static is built on first use, so it is ready even if another file's static
// initialisation asks for it.
Attached& Services() {
  static Attached services;
  return services;
}

engine::Log& SilentLog() {
  static engine::Log log;
  return log;
}

// The store used while none is attached.
std::unique_ptr<engine::PreferenceStore>& MemoryOnlyStore() {
  static std::unique_ptr<engine::PreferenceStore> store;
  return store;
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
  std::unique_ptr<engine::PreferenceStore>& memoryOnly = MemoryOnlyStore();
  // The store is created once and then kept, so values written through one Prefs() call can be
  // read through the next.
  if (!memoryOnly) {
    Log().Error("GlobalVariables: no preference store is attached; progress is kept in memory only");
    memoryOnly = engine::PreferenceStore::InMemory(SilentLog());
  }
  return *memoryOnly;
}

const engine::ResourceLoader* GlobalVariables::Resources() { return Services().resources; }

std::optional<ReadContext> GlobalVariables::StoryReadContext(std::string_view reader) {
  const engine::ResourceLoader* resources = Resources();
  if (!resources) {
    Log().Error(std::string(reader) + ": no resource loader is attached; nothing is read");
    return std::nullopt;
  }
  // The set of reported fallbacks is handed over by address, so successive reads share it.
  return ReadContext{Log(), *resources, strMyLanguage, &GlobalVariables::GetChapterStatus, &reportedFallbacks_};
}

void GlobalVariables::ResetForTests() {
  isFirstSceneLoaded = false;
  isNextScene = 0;
  strAnimActor.clear();
  strMyName.clear();
  strMyLanguage.clear();
  strMyChlothes.clear();
  strMyHairstyle.clear();
  lastPlayed = 0;
  storyBook.reset();
  timeForScrollRefresh = 0.5F;
  dataPath_.clear();
  developerAccessName_.clear();
  developerSwitch_ = nullptr;
  reportedFallbacks_.clear();
  // This ends the in-memory store, so a reference obtained earlier from Prefs() must not be used
  // after it.
  MemoryOnlyStore().reset();
  Parser::sceneName.clear();
  Parser::storyItemNum = 0;
  Parser::test_sceneNumWord = 0;
}

std::int32_t GlobalVariables::StoredInt(std::string_view key, std::int32_t defaultValue) {
  const auto value = Prefs().Get(key);
  if (!value) return defaultValue;
  // Nothing is converted: a stored text "3" is not an integer here and yields defaultValue.
  if (const auto* number = std::get_if<std::int32_t>(&*value)) return *number;
  Log().Error("GlobalVariables: the stored \"" + std::string(key) + "\" is not an integer; " +
              std::to_string(defaultValue) + " is used");
  return defaultValue;
}

std::optional<std::string> GlobalVariables::StoredText(std::string_view key) {
  const auto value = Prefs().Get(key);
  if (!value) return std::nullopt;
  // An empty text counts as unusable, which lets SetStoryBook put its default name, outfit or
  // hairstyle in its place.
  if (const auto* text = std::get_if<std::string>(&*value); text && !text->empty()) {
    WarnIfInvalidUtf8(key, *text);
    return *text;
  }
  Log().Error("GlobalVariables: the stored \"" + std::string(key) + "\" is not a usable text");
  return std::nullopt;
}

void GlobalVariables::WarnIfInvalidUtf8(std::string_view key, std::string_view text) {
  const std::size_t bad = platform::FirstInvalidUtf8(text);
  if (bad == std::string_view::npos) return;
  Log().Warning("GlobalVariables: the stored \"" + std::string(key) + "\" holds invalid UTF-8 at byte " +
                std::to_string(bad) + "; it is kept as stored and shown with U+FFFD");
}

}  // namespace game
