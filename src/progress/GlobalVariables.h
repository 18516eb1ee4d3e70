#pragma once
// The story state shared by every scene: the one book with its reading
// cursor, the player's profile, a few menu flags, and the persisted keys of
// progress, chapter states and branch decisions.
//
// The services it works through (log, preference store, resource loader)
// are handed in with Attach; nothing is looked up. Everything runs on the
// main thread, so the static fields are not locked.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "story/ReadContext.h"
#include "story/StoryBook.h"

namespace engine {
class PreferenceStore;
class ResourceLoader;
}  // namespace engine

namespace game {

// Held by reference: the owner keeps them alive until Detach.
struct StoryServices {
  engine::Log& log;
  engine::PreferenceStore& prefs;
  const engine::ResourceLoader& resources;
};

class GlobalVariables {
 public:
  GlobalVariables() = delete;

  // ---- Services ----
  static void Attach(StoryServices services);
  static void Detach();
  // Without attached services the log has no sinks and the store lives in
  // memory only (said once in the log); there is no resource loader.
  static engine::Log& Log();
  static engine::PreferenceStore& Prefs();
  static const engine::ResourceLoader* Resources();
  // What the book and scene readers read with: the attached log and
  // resource loader, the player's language and the saved chapter states.
  // None without a resource loader (logged, naming the reader).
  static std::optional<ReadContext> StoryReadContext(std::string_view reader);

  // Every static field of the story state (this class's and Parser's) back
  // to its value at program start, for tests; the attached services stay.
  static void ResetForTests();

  // ---- Shared state ----
  static inline bool isFirstSceneLoaded = false;
  static inline std::int32_t isNextScene = 0;  // 0 main menu, 1 current story scene, 2 end menu
  static inline std::string strAnimActor;      // "none" = no actor animation waiting
  static inline std::string strMyName;
  static inline std::string strMyLanguage;
  static inline std::string strMyChlothes;
  static inline std::string strMyHairstyle;
  static inline std::int32_t lastPlayed = 0;
  static inline std::unique_ptr<StoryBook> storyBook;
  static inline float timeForScrollRefresh = 0.5F;

  // ---- Saved progress ----
  // Builds a new book from the book file and restores progress and profile.
  static void SetStoryBook();
  static void SaveCurrentProgress();
  static void ResetStory();
  // Starts the chapter at index unless it is the current one.
  static void SetChapterStory(std::int32_t index);
  static void SetChapterStatus(std::int32_t index, ChapterStatus status);
  // The saved status of the chapter at index, -1 when none is saved.
  static std::int32_t GetChapterStatus(std::int32_t index);
  static void SetFinished(std::string_view chapter);

  // ---- Player profile ----
  static void SetMyName(std::string_view name);
  static void SetMyClothes(std::string_view clothes);
  static void SetMyHairstyle(std::string_view hair);
  static void SetMyLanguge(std::string_view language);
  // Whether the language is one SetMyLanguge stores (one of the player's languages).
  static bool IsKnownLanguage(std::string_view language);
  // True once per device: the first start offers the language choice.
  static bool ShowStartLanguage();
  // Moves up to three leading "." or "!" to the end as ".", for right-to-left shaping.
  static void SetTackaForArabian(std::string& text);
  static std::string GetFireBaseTopic();
  static void SetFireBaseTopic(std::string_view topic);
  static const std::filesystem::path& GetDataPath() { return dataPath_; }
  static void SetDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

  // The developer switch is on while the player's name equals the access
  // name; an empty access name keeps it off. The scene that holds the switch
  // hands in the hook, which is called at once and on every change of name.
  static void SetDeveloperAccessName(std::string name);
  static void SetDeveloperSwitch(std::function<void(bool)> hook);

  // ---- Scene branching ----
  static void SetNextScene(std::string_view toScene);
  static void SetNextSceneChose(std::string_view toScene);
  // Position of the scene that follows the current one in its chapter.
  static std::int32_t GetNextScene();
  // Position of the current chapter's first scene, from recorded branches.
  static std::int32_t GetStartScene();
  static std::int32_t CheckStartForChapter7();
  static std::int32_t CheckStartForChapter12();
  static std::int32_t CheckStartForChapter13(std::string_view sceneName);
  static std::int32_t CheckStartForChapter14();
  static std::int32_t CheckStartForChapter19();
  static std::int32_t GetLastUnlockSceneIndex();

  // The branch record stored after sceneName, none when there is none.
  static std::optional<std::string> GetBranchRecord(std::string_view sceneName);

 private:
  static void UpdateDeveloperSwitch();
  // The stored integer, or defaultValue when absent; a value of another kind
  // is logged and also yields defaultValue.
  static std::int32_t StoredInt(std::string_view key, std::int32_t defaultValue);
  // The stored text when present and not empty; a present but unusable
  // value is logged and yields none.
  static std::optional<std::string> StoredText(std::string_view key);
  // Warns, naming the key, when a stored text holds invalid UTF-8; the text
  // is used as stored (the renderer draws U+FFFD).
  static void WarnIfInvalidUtf8(std::string_view key, std::string_view text);

  static inline std::filesystem::path dataPath_;
  // Scene files whose missing translation was reported in this run.
  static inline std::set<std::string, std::less<>> reportedFallbacks_;
  static inline std::string developerAccessName_;
  static inline std::function<void(bool)> developerSwitch_;
};

}  // namespace game
