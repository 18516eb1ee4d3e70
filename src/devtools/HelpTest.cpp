// Sections: the item map · the switch · set-up · scene and item buttons ·
// jumps · store and screenshots.

#include "devtools/HelpTest.h"

#include <array>
#include <chrono>
#include <system_error>

#include "chapters/ScenaControler.h"
#include "devtools/explore/Witness.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "native/HostText.h"
#include "platform/text/Numbers.h"
#include "playback/bubble/TextFormat.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The panel that the static CheckTestOnBtn works on. The first one started keeps the place until
// it is destroyed; a later one does not replace it.
HelpTest* registered = nullptr;

// The panel's parts that show and hide together (the switch stays).
constexpr std::array<std::string_view, 6> kPanelParts{
    HelpTest::kChapterButton,         HelpTest::kSceneButtons, HelpTest::kItemButtons, "Canvas/MainMenu/TestReset",
    "Canvas/MainMenu/TestScreenShot", HelpTest::kStatus,
};

constexpr std::string_view kScenePrefix = "scene_";
// Code points per row of the status text, which the renderer does not wrap.
constexpr std::size_t kStatusWidth = 80;

// Buttons are named after their position, so position 3 is the child "3". A null parent gives
// nullptr, which lets callers pass a holder that was not found.
engine::SceneObject* Child(const engine::SceneObject* parent, int index) {
  return parent ? parent->LiveChild(std::to_string(index)) : nullptr;
}

// ---------------------------------------------------------------- the item map

using ItemMap = std::map<std::string, int, std::less<>>;

// Maps a scene's suffix to the number of item buttons it gets: "63c" with 10 shows the buttons 0
// to 9. The array's size is written out and has to grow with the rows; a size larger than the list
// would leave blank rows that end up in the map as an empty key.
ItemMap MakeItemMap() {
  static constexpr std::array<std::pair<std::string_view, int>, 43> kRows{{
      {"17", 9},   {"32", 12},  {"55", 11},  {"62", 6},   {"63c", 10}, {"70", 7},   {"84", 3},   {"89", 4},
      {"90a", 6},  {"90b", 4},  {"90c", 4},  {"91a", 7},  {"91b", 3},  {"91c", 3},  {"92a", 4},  {"92b", 4},
      {"92c", 4},  {"93a", 5},  {"93b", 5},  {"93c", 5},  {"94", 7},   {"95a", 4},  {"95b", 4},  {"95c", 4},
      {"99", 4},   {"104", 3},  {"108", 3},  {"111", 5},  {"114", 9},  {"116", 6},  {"118", 13}, {"120", 6},
      {"121", 3},  {"125", 5},  {"126a", 7}, {"126c", 7}, {"127", 10}, {"133c", 10}, {"134", 12}, {"140", 5},
      {"148a", 3}, {"148d", 3}, {"155", 3},
  }};
  ItemMap map;
  for (const auto& [suffix, count] : kRows) map.emplace(suffix, count);
  return map;
}

}  // namespace

// Built at the first call and shared from then on, so a reference or iterator into it stays valid
// while the program runs.
const ItemMap& HelpTest::dicsShowStoryItem() {
  static const ItemMap map = MakeItemMap();
  return map;
}

// Gives both the button label and the key for the item map: "scene_90a" becomes "90a".
std::string HelpTest::SceneSuffix(std::string_view sceneName) {
  // A name without the prefix is shown whole rather than cut blindly.
  if (sceneName.starts_with(kScenePrefix)) sceneName.remove_prefix(kScenePrefix.size());
  return std::string(sceneName);
}

bool HelpTest::isShowStoryItem(std::string_view sceneName) {
  return dicsShowStoryItem().contains(SceneSuffix(sceneName));
}

// ---------------------------------------------------------------- the switch

void HelpTest::CheckTestOnBtn() {
  // The hook can fire when no panel is registered; there is nothing to switch then.
  if (!registered) return;
  const std::string access = engine::Settings::Current().TextOr(kAccessNameSetting, "");
  // Exactly the name: one that only contains it keeps the frame-rate display, not this.
  const bool on = !access.empty() && GlobalVariables::strMyName == access;
  if (engine::SceneObject* toggle = registered->parts_.toggle) toggle->SetActive(on);
  // Switching off also closes the panel, but switching on leaves it as it was: the tester opens it
  // with the switch.
  if (!on) registered->ShowPanel(false);
}

void HelpTest::ShowPanel(bool show) {
  for (engine::SceneObject* part : parts_.shownTogether) part->SetActive(show);
}

void HelpTest::ShowHidePanel() {
  // The chapter button's own flag stands for the whole group, so parts that differ are brought
  // back in line by one press. If that button was not found, the group counts as hidden and each
  // press shows it.
  ShowPanel(!(parts_.chapterButton && parts_.chapterButton->ActiveSelf()));
}

// ---------------------------------------------------------------- set-up

void HelpTest::Start() {
  engine::SceneTree& tree = Tree();
  // Looked up once and kept as plain pointers; each may be null, and the methods below check
  // before use.
  parts_.toggle = tree.Find(kSwitch);
  parts_.chapterButton = tree.Find(kChapterButton);
  parts_.sceneButtons = tree.Find(kSceneButtons);
  parts_.itemButtons = tree.Find(kItemButtons);
  parts_.status = tree.Find(kStatus);
  for (std::string_view path : kPanelParts)
    if (engine::SceneObject* part = tree.Find(path)) parts_.shownTogether.push_back(part);
  if (engine::SceneObject* canvas = tree.Find("Canvas")) parts_.controller = canvas->GetComponent<ScenaControler>();
  if (!registered) registered = this;
  const StoryBook* book = GlobalVariables::storyBook.get();
  // Still -1 means no chapter was chosen, so the last playable one is taken: with 12 chapters this
  // is position 11, labelled "Chapter 12". With none it stays -1, and the scene buttons are all
  // hidden.
  if (chapNum == -1 && book) chapNum = book->numberOfStoryChapter - 1;
  // Outside the main menu the label, the scene buttons and the developer switch are left alone.
  if (Tree().ActiveScene().name != ScenaControler::kMainMenu) return;
  WriteChapterLabel();
  RefreshSceneButtons();
  // After the scene controller has handed in its own switch: this one also hides the panel.
  hooked_ = true;
  // The callback captures nothing and goes through the registered panel, so it holds no pointer to
  // this object. It ignores the value passed in, as CheckTestOnBtn compares the names itself.
  GlobalVariables::SetDeveloperSwitch([](bool) { CheckTestOnBtn(); });
}

HelpTest::~HelpTest() {
  if (registered == this) registered = nullptr;
  // The hook reaches this scene's objects: it goes with them.
  if (hooked_) GlobalVariables::SetDeveloperSwitch(nullptr);
}

void HelpTest::OnDestroy() {
  if (registered == this) registered = nullptr;
  if (hooked_) GlobalVariables::SetDeveloperSwitch(nullptr);
  // Marks the hook as given back. Otherwise the destructor, which runs later, would clear it a
  // second time and could drop a switch that another panel has set in between.
  hooked_ = false;
}

void HelpTest::WriteChapterLabel() {
  engine::SceneObject* first = parts_.chapterButton ? parts_.chapterButton->Child(0) : nullptr;
  if (auto* text = first ? first->GetComponent<engine::Text>() : nullptr)
    text->text = "Chapter " + std::to_string(chapNum + 1);
}

void HelpTest::SetChapNum() {
  const StoryBook* book = GlobalVariables::storyBook.get();
  const int chapters = book ? book->numberOfStoryChapter : 0;
  if (chapters <= 0) {
    // Wrapping around no chapters at all would divide by zero.
    Report("No chapter to choose: the book has no playable chapter", true);
    return;
  }
  // Steps to the next chapter and wraps: with 3 chapters, position 2 goes to 0, and the unset -1
  // goes to 0 as well.
  chapNum = (chapNum + 1) % chapters;
  // The remainder keeps the sign in C++, so a start below -1 can stay negative: (-5 + 1) % 3 is
  // -1, which becomes 0.
  if (chapNum < 0) chapNum = 0;
  WriteChapterLabel();
  RefreshSceneButtons();
}

// ---------------------------------------------------------------- scene and item buttons

void HelpTest::RefreshSceneButtons() {
  engine::SceneObject* holder = parts_.sceneButtons;
  if (!holder) return;
  const StoryBook* book = GlobalVariables::storyBook.get();
  const StoryChapter* chapter = book && chapNum >= 0 && chapNum < static_cast<int>(book->listChapter.size())
                                    ? &book->listChapter[static_cast<std::size_t>(chapNum)]
                                    : nullptr;
  // No book or a position outside it counts as no scenes, which hides every button instead of
  // leaving those of the previous chapter.
  const int scenes = chapter ? static_cast<int>(chapter->listStoryScene.size()) : 0;
  for (int i = 0; i < kSceneButtonCount; ++i) {
    engine::SceneObject* button = Child(holder, i);
    if (!button) continue;
    button->SetActive(i < scenes);
    if (i >= scenes) continue;
    const std::string& name = chapter->listStoryScene[static_cast<std::size_t>(i)].nameScene;
    if (engine::SceneObject* label = button->LiveChild("Text"))
      if (auto* text = label->GetComponent<engine::Text>()) text->text = SceneSuffix(name);
    auto* clicks = button->GetComponent<engine::Button>();
    // Handler 3 is the highest one switched below, so a button with fewer than four is left as the
    // scene set it.
    if (!clicks || clicks->PersistentCount() < 4) continue;
    const bool items = isShowStoryItem(name);
    // Handlers 1 and 2 serve scenes without story items, handler 3 those with them; one tap never
    // runs both kinds. Handler 0 is not touched.
    clicks->SetPersistentEnabled(1, !items);
    clicks->SetPersistentEnabled(2, !items);
    clicks->SetPersistentEnabled(3, items);
  }
}

void HelpTest::ShowItemButtons(std::string_view sceneName) {
  const auto found = dicsShowStoryItem().find(SceneSuffix(sceneName));
  if (found == dicsShowStoryItem().end()) return;  // a scene without items leaves them as they are
  engine::SceneObject* holder = parts_.itemButtons;
  for (int i = 0; i < kItemButtonCount; ++i)
    if (engine::SceneObject* button = Child(holder, i)) button->SetActive(i < found->second);
}

void HelpTest::SetNextSceneParam(engine::SceneObject* btnSceneIndex) {
  // Cleared before anything can fail, so after a refusal GoToChosenScene has nothing to play, even
  // if an earlier jump succeeded.
  jumped_ = false;
  const auto index = btnSceneIndex ? platform::ParseInt32(btnSceneIndex->Name()) : std::nullopt;
  if (!index) {
    Report("No jump: the scene button's name is not a scene position", true);
    return;
  }
  // The item buttons change only after a successful jump, so they belong to the scene that
  // SetNextStoryItemIndex will act on.
  if (Jump(chapNum, *index)) ShowItemButtons(jumpedScene_);
}

void HelpTest::SetNextStoryItemIndex(engine::SceneObject* btnSceneIndex) {
  StoryBook* book = GlobalVariables::storyBook.get();
  const auto index = btnSceneIndex ? platform::ParseInt32(btnSceneIndex->Name()) : std::nullopt;
  if (!index || *index < 0) {
    Report("No item jump: the item button's name is not an item position", true);
    return;
  }
  // An item position means something only within the scene just jumped to, so a successful scene
  // jump has to come first.
  StoryScene* scene = jumped_ && book ? book->GetCurrentScene() : nullptr;
  if (!scene) {
    Report("No item jump: choose a scene first", true);
    return;
  }
  // A scene's items may not be loaded yet. They are read before the range check, which would
  // otherwise refuse every position.
  if (scene->listStoryItems.empty()) book->ReadCurrentScene();
  if (*index >= static_cast<int>(scene->listStoryItems.size())) {
    // Withdraws the scene jump too, so GoToChosenScene does not start the scene at an item nobody
    // chose.
    jumped_ = false;
    Report("No item jump: " + scene->nameScene + " has " + std::to_string(scene->listStoryItems.size()) +
               " story items, not " + std::to_string(*index + 1),
           true);
    return;
  }
  // The position goes both to the book in memory and to the store, which keeps the two in
  // agreement.
  book->SetCurrentStoryItem(*index);
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  prefs.SetInt("currentStoryItem", *index);
  // Saved like every other change of the reading position, so a kill does not undo half a jump.
  prefs.Save();
  Report("Jumped to item " + std::to_string(*index) + " of " + scene->nameScene, false);
}

void HelpTest::SetNextSceneIndex(int index) {
  jumped_ = false;
  // This variant works on the book's first chapter whatever chapter the panel shows, and it leaves
  // the item buttons as they are.
  Jump(0, index);
}

void HelpTest::GoToChosenScene() {
  if (!jumped_) return;  // refused: the reason is on the panel, and nothing plays
  if (parts_.controller) parts_.controller->GoToNextScene();
}

// ---------------------------------------------------------------- jumps

void HelpTest::Report(const std::string& text, bool refused) {
  // Each outcome goes to the log and, when the status text exists, to the panel; a refusal is
  // logged as an error.
  engine::Log& log = Tree().GetLog();
  if (refused)
    log.Error("HelpTest: " + text);
  else
    log.Info("HelpTest: " + text);
  if (parts_.status)
    if (auto* label = parts_.status->GetComponent<engine::Text>()) label->text = bubble::WrapWords(text, kStatusWidth);
}

// Moves the book to a scene and gives the store the entries of a play-through that reaches it. The
// checks, the search and the saving come first and return false on failure, so a refused jump does
// not move the book. The caller clears jumped_ beforehand, since a refusal here does not.
bool HelpTest::Jump(int chapter, int scene) {
  StoryBook* book = GlobalVariables::storyBook.get();
  const engine::ResourceLoader* resources = GlobalVariables::Resources();
  if (!book || !resources) {
    Report("No jump: there is no story book", true);
    return false;
  }
  if (chapter < 0 || chapter >= static_cast<int>(book->listChapter.size()) || scene < 0 ||
      scene >= static_cast<int>(book->listChapter[static_cast<std::size_t>(chapter)].listStoryScene.size())) {
    Report("No jump: chapter position " + std::to_string(chapter) + " has no scene at position " +
               std::to_string(scene),
           true);
    return false;
  }
  const std::string target =
      book->listChapter[static_cast<std::size_t>(chapter)].listStoryScene[static_cast<std::size_t>(scene)].nameScene;
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  // A session of its own: the game's book, profile and store stay as they are while it searches.
  const devtools::WitnessSearch search = devtools::FindWitnessFor(resources->Root(), prefs.Entries(), target);
  if (!search.witness) {
    Report("No jump to " + target + ": " + search.reason, true);
    return false;
  }
  std::string problem;
  // The store goes first because saving can fail; the book moves once the stored decisions fit the
  // target.
  if (!devtools::ApplyWitness(prefs, *search.witness, problem)) {
    Report("No jump to " + target + ": the store could not be saved: " + problem, true);
    return false;
  }
  // Set from the outside in: the chapter, the scene within it, then the item, answer and line,
  // which start afresh so that nothing is left over from the old scene.
  book->SetCurrentChapter(chapter);
  book->SetCurrentScene(scene);
  book->SetCurrentStoryItem(0);
  book->SetCurrentAnswerIndex(-1);
  book->SetCurrentLine(0);
  jumped_ = true;
  jumpedScene_ = target;
  // An empty path means the target is reached without any decision, and the report says so in
  // words.
  const std::string& path = search.witness->path;
  Report("Jumped to " + target + " along " + (path.empty() ? std::string("no decision") : path), false);
  return true;
}

// ---------------------------------------------------------------- store and screenshots

void HelpTest::ResetPreferences() {
  // Wipes the store only; the book in memory and the panel's own choice are not reset here.
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  Tree().GetLog().Info("HelpTest: ResetPreferences: every stored preference is deleted");
  prefs.DeleteAll();
  if (!prefs.Save()) Report("The wiped store could not be saved: " + prefs.Problem(), true);
}

// Builds the name from local time, with tm_year counted from 1900 and tm_mon from 0. The parts are
// not padded: year 100, month 0, day 5 at 9:07:03 gives "scr_2000_1_5_9_7_3.png", so names do not
// sort by time.
fs::path HelpTest::ScreenShotFile(const fs::path& data, const std::tm& local) {
  const std::string stamp = std::to_string(local.tm_year + 1900) + "_" + std::to_string(local.tm_mon + 1) + "_" +
                            std::to_string(local.tm_mday) + "_" + std::to_string(local.tm_hour) + "_" +
                            std::to_string(local.tm_min) + "_" + std::to_string(local.tm_sec);
  return fs::path(data.string() + "/DataSave/scr_" + stamp + ".png");
}

void HelpTest::SaveScreenShoot() {
  const fs::path& data = GlobalVariables::GetDataPath();
  if (data.empty()) {
    // Without a data folder the file would land in "/DataSave" at the root of the file system.
    Report("No screenshot: the program has no data folder", true);
    return;
  }
  std::error_code error;
  // A folder that already exists is not an error, so this runs before each picture.
  fs::create_directories(data / "DataSave", error);
  if (error) {
    Report("No screenshot: the folder \"" + (data / "DataSave").string() + "\" cannot be made: " + error.message(),
           true);
    return;
  }
  // One reading of the clock: the parts of a name read one by one can straddle a minute.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // Fills the caller's own struct, unlike localtime, whose result is shared and can be overwritten
  // by another call.
  localtime_r(&now, &local);
  fs::path file = ScreenShotFile(data, local);
  // Two in the same second keep both.
  for (int n = 2; fs::exists(file, error); ++n) {
    // Starts again from the plain name in each round, so the third picture of a second ends in
    // "_3" and not in "_2_3".
    file = ScreenShotFile(data, local);
    file.replace_filename(file.stem().string() + "_" + std::to_string(n) + ".png");
  }
  Tree().App().CaptureScreenshot(file);
  Tree().GetLog().Info("--- TakeScreenShot : " + file.string());
}

}  // namespace game
