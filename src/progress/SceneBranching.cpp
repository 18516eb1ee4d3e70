// Scene branching: branch records written by the content's actions, and the
// fixed rules that turn them into the next scene or a chapter's start scene.
// The rules name scenes and positions of the story content; a book has to
// be laid out to match them.
//
//   1. Branch records
//   2. Decision summaries
//   3. Next scene ("Check" and "Check2" rules)
//   4. Start scene of a chapter
//   5. Last reachable chapter
#include <array>
#include <initializer_list>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

constexpr std::string_view kNextScenePrefix = "NextScene_";

// The position of the scene's record among values, 0 for any other record or none.
std::int32_t RecordChoice(std::string_view sceneName, std::initializer_list<std::string_view> values) {
  // Zero has two meanings for callers: the first value was recorded, or no listed value was. Code
  // that must tell them apart reads the record itself, as the "scene_44" rule does.
  const auto record = GlobalVariables::GetBranchRecord(sceneName);
  if (!record) return 0;
  std::int32_t position = 0;
  // With the values "63a", "63b", "63c", a record of "63c" gives 2.
  for (const std::string_view value : values) {
    if (*record == value) return position;
    ++position;
  }
  return 0;
}

// Maps a summary through a fixed table; values outside it count as the first branch.
template <std::size_t N>
std::int32_t Mapped(std::int32_t summary, const std::array<std::int32_t, N>& table) {
  // The sign is tested before the cast, since a negative number would turn into a huge index. With
  // three entries, a summary of 3 gives table[0].
  return summary >= 0 && static_cast<std::size_t>(summary) < N ? table[static_cast<std::size_t>(summary)] : table[0];
}

// Null covers both a missing book and a book without a current scene; the log line names the
// operation that asked.
StoryScene* CurrentSceneFor(std::string_view operation) {
  StoryScene* scene = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentScene() : nullptr;
  if (!scene) GlobalVariables::Log().Error(std::string(operation) + ": there is no current scene");
  return scene;
}

void WriteRecord(std::string_view prefix, std::string_view toScene, std::string_view operation) {
  const StoryScene* scene = CurrentSceneFor(operation);
  if (!scene) return;
  // The key comes from the scene being left, the value from the target: SetNextScene("21a") during
  // "scene_20" stores "21a" under "NextScene_scene_20", where GetBranchRecord("scene_20") finds
  // it.
  GlobalVariables::Prefs().SetString(std::string(prefix) + scene->nameScene, toScene);
  GlobalVariables::Prefs().Save();
}

}  // namespace

// ---- 1. Branch records ----

std::optional<std::string> GlobalVariables::GetBranchRecord(std::string_view sceneName) {
  const std::string key = std::string(kNextScenePrefix) + std::string(sceneName);
  const auto value = Prefs().Get(key);
  if (!value) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&*value)) {
    WarnIfInvalidUtf8(key, *text);
    // An empty text is still returned as a record, unlike in StoredText.
    return *text;
  }
  Log().Error("GlobalVariables: the stored \"" + key + "\" is not a text; no branch is taken");
  return std::nullopt;
}

void GlobalVariables::SetNextScene(std::string_view toScene) { WriteRecord(kNextScenePrefix, toScene, "SetNextScene"); }

// These records have their own prefix, which GetBranchRecord does not read, so they do not steer
// GetNextScene.
void GlobalVariables::SetNextSceneChose(std::string_view toScene) {
  WriteRecord("NextSceneChose_", toScene, "SetNextSceneChose");
}

// ---- 2. Decision summaries ----

std::int32_t GlobalVariables::CheckStartForChapter7() {
  // Joins two decisions into one branch from 0 to 2. Starting from "40a", a later "47b" moves the
  // player from branch 0 to 1; starting from "40c", it moves them from 2 to 1. A missing later
  // record compares unequal to "47b" and keeps the original branch.
  const auto record = GetBranchRecord("scene_40");
  if (!record) return 0;
  if (*record == "40a") return GetBranchRecord("scene_46a") == "47b" ? 1 : 0;
  if (*record == "40b") return 1;
  if (*record == "40c") return GetBranchRecord("scene_46c") == "47b" ? 1 : 2;
  return 0;
}

std::int32_t GlobalVariables::CheckStartForChapter12() { return RecordChoice("scene_62", {"63a", "63b", "63c"}); }

// The scene is a parameter because the same choice is recorded in "scene_90a", "scene_90b" or
// "scene_90c", depending on the earlier branch.
std::int32_t GlobalVariables::CheckStartForChapter13(std::string_view sceneName) {
  return RecordChoice(sceneName, {"91a", "91b", "91c"});
}

std::int32_t GlobalVariables::CheckStartForChapter14() {
  // The earlier branch picks the scene whose record counts. On branches 1 and 2 any later choice
  // but the first keeps that branch: "63b" then "91c" gives 1, "63c" then "91b" gives 2. On branch
  // 0 the later choice is the result itself.
  switch (CheckStartForChapter12()) {
    case 1: return CheckStartForChapter13("scene_90b") != 0 ? 1 : 0;
    case 2: return CheckStartForChapter13("scene_90c") != 0 ? 2 : 0;
    default: return CheckStartForChapter13("scene_90a");
  }
}

std::int32_t GlobalVariables::CheckStartForChapter19() {
  return RecordChoice("scene_140", {"140a", "140b", "140c", "140d"});
}

// ---- 3. Next scene ----

namespace {

// The next position is summary() plus offset, so offset is where branch 0 lands and the other
// branches must follow it directly in the chapter. For "scene_53", summary 2 leads to 8 + 2 = 10.
struct CheckRule {
  std::string_view scene;
  std::int32_t (*summary)();
  std::int32_t offset;
};

constexpr CheckRule kCheckRules[] = {
    {"scene_53", &GlobalVariables::CheckStartForChapter7, 8},
    {"scene_56", &GlobalVariables::CheckStartForChapter7, 1},
    {"scene_60", &GlobalVariables::CheckStartForChapter7, 9},
    {"scene_89", &GlobalVariables::CheckStartForChapter12, 6},
    {"scene_91d", &GlobalVariables::CheckStartForChapter12, 4},
    {"scene_94", &GlobalVariables::CheckStartForChapter12, 11},
    {"scene_101", &GlobalVariables::CheckStartForChapter14, 4},
    {"scene_111", &GlobalVariables::CheckStartForChapter14, 3},
    {"scene_116", &GlobalVariables::CheckStartForChapter14, 2},
    {"scene_118", &GlobalVariables::CheckStartForChapter14, 6},
    {"scene_121", &GlobalVariables::CheckStartForChapter14, 2},
    {"scene_125", &GlobalVariables::CheckStartForChapter14, 10},
    {"scene_127", &GlobalVariables::CheckStartForChapter14, 1},
    {"scene_131", &GlobalVariables::CheckStartForChapter14, 11},
    {"scene_134", &GlobalVariables::CheckStartForChapter14, 1},
    {"scene_136", &GlobalVariables::CheckStartForChapter14, 5},
    {"scene_141", &GlobalVariables::CheckStartForChapter19, 1},
    {"scene_146", &GlobalVariables::CheckStartForChapter19, 18},
};

// The position a "Check" record leads to after sceneName, none without a rule.
std::optional<std::int32_t> CheckRuleFor(std::string_view sceneName) {
  // Read directly, so that a missing or different record gives no rule instead of counting as
  // "40a".
  if (sceneName == "scene_44") {
    const auto record = GlobalVariables::GetBranchRecord("scene_40");
    if (record == "40a") return 6;
    if (record == "40b") return 7;
    if (record == "40c") return 8;
    return std::nullopt;
  }
  // Branches 1 and 2 meet at position 10, which a plain offset cannot express.
  if (sceneName == "scene_104")
    return Mapped(GlobalVariables::CheckStartForChapter14(), std::array<std::int32_t, 3>{9, 10, 10});
  // The summary runs at lookup time, so it sees the records as they are stored now.
  for (const CheckRule& rule : kCheckRules)
    if (rule.scene == sceneName) return rule.summary() + rule.offset;
  return std::nullopt;
}

}  // namespace

std::int32_t GlobalVariables::GetNextScene() {
  const StoryScene* scene = CurrentSceneFor("GetNextScene");
  // Worked out before the scene is checked, so every early return has a position to give; without
  // a book it is 1.
  const std::int32_t next = storyBook ? NextPosition(storyBook->currentScene) : 1;
  if (!scene) return next;
  const auto record = GetBranchRecord(scene->nameScene);
  if (!record) return next;

  // "Check" and "Check2" are reserved words, handled before the record is taken as a scene suffix.
  if (*record == "Check") {
    if (const auto position = CheckRuleFor(scene->nameScene)) return *position;
    Log().Error("Nije namestena Next_CHECK scena!!!");
    return next;
  }
  if (*record == "Check2") {
    // This scene has a rule for each word: "Check" leads to positions 6 to 8, "Check2" to 9 to 11.
    if (scene->nameScene == "scene_118") return CheckStartForChapter14() + 9;
    Log().Error("Nije namesten Check2 scena!!!");
    return next;
  }

  // A suffix that names no scene of this chapter ends the chapter.
  const std::string target = "scene_" + *record;
  const auto& scenes = storyBook->GetCurrentChapter()->listStoryScene;
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].nameScene == target) return static_cast<std::int32_t>(i);
  // The scene count is one past the last position. In a chapter of 12 scenes, an unmatched record
  // gives 12.
  return static_cast<std::int32_t>(scenes.size());
}

// ---- 4. Start scene ----

std::int32_t GlobalVariables::GetStartScene() {
  const StoryChapter* chapter = storyBook ? storyBook->GetCurrentChapter() : nullptr;
  if (!chapter) return 0;
  // Chapters are matched by their name text, not by their position in the book.
  const std::string& name = chapter->name;
  if (name == "4") {
    const auto record = GetBranchRecord("scene_20");
    if (record == "21a") {
      const auto second = GetBranchRecord("scene_22a");
      // Without a second record the start is 0; after "21a", anything other than "23a" leads to 2,
      // the position also shared by the "21b" route.
      return !second || *second == "23a" ? 0 : 2;
    }
    if (record == "21b") {
      const auto second = GetBranchRecord("scene_22b");
      if (!second) return 0;
      return *second == "23b" ? 1 : 2;
    }
    return 0;
  }
  if (name == "6") return RecordChoice("scene_40", {"40a", "40b", "40c"});
  if (name == "7") return CheckStartForChapter7();
  // The scenes are laid out in another order than the choices: "63a" starts at 2, "63b" at 0 and
  // "63c" at 1.
  if (name == "12") return Mapped(CheckStartForChapter12(), std::array<std::int32_t, 3>{2, 0, 1});
  if (name == "13") {
    // On these two routes the third choice skips a position: "63b" then "91c" starts at 3, while
    // "91c" on the default route starts at 2.
    constexpr std::array<std::int32_t, 3> kLaterBranches = {0, 1, 3};
    switch (CheckStartForChapter12()) {
      case 1: return Mapped(CheckStartForChapter13("scene_90b"), kLaterBranches);
      case 2: return Mapped(CheckStartForChapter13("scene_90c"), kLaterBranches);
      default: return CheckStartForChapter13("scene_90a");
    }
  }
  if (name == "14") return CheckStartForChapter14();
  if (name == "21") return CheckStartForChapter19();
  return 0;
}

// ---- 5. Last reachable chapter ----

std::int32_t GlobalVariables::GetLastUnlockSceneIndex() {
  // The result is a chapter position. The scan stops at the first Lock or End and gives the
  // chapter before it, while a FreeToUnlock chapter is itself the answer: Unlock, Unlock, Lock
  // gives 1, and so does Unlock, FreeToUnlock. Zero also covers no book, an empty one, or a first
  // chapter that stops the scan.
  std::int32_t result = 0;
  if (!storyBook) return result;
  const auto& chapters = storyBook->listChapter;
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const ChapterStatus state = chapters[i].state;
    if (state == ChapterStatus::Lock || state == ChapterStatus::End) return result;
    if (state == ChapterStatus::FreeToUnlock) return static_cast<std::int32_t>(i);
    result = static_cast<std::int32_t>(i);
  }
  return result;
}

}  // namespace game
