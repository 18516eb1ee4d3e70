/*
 * Plays the game in-process by pressing its buttons and stepping frames. The constructor registers
 * components, attaches the services, builds the scene tree and moves on to the story; the tap
 * methods then press what shows, and PlayChapter and PlayBook repeat tap, frame and position check
 * until an end is reached. The reading position lives in GlobalVariables, which is shared by the
 * whole process, so building a second game resets the book of the first.
 */
#include "support/HeadlessGame.h"

#include <cstring>

#include "chapters/ChapterRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/scene/BuildList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playback/PlaybackRegistry.h"
#include "playback/driver/StorySceneFiles.h"
#include "progress/GlobalVariables.h"
#include "shell/ShellRegistry.h"
#include "story/StoryBook.h"

namespace bench {

namespace fs = std::filesystem;

fs::path BundledOrFixtureContent() {
  const fs::path bundled = fs::path(SG_SOURCE_DIR) / "content";
  if (fs::exists(bundled / "Layouts/StoryStage.xml")) return bundled;
  return fs::path(SG_SOURCE_DIR) / "tests/playback/fixtures/stage";
}

HeadlessGame::HeadlessGame(const fs::path& content, const std::function<void(engine::PreferenceStore&)>& prepare)
    : resources_(content), prefs_(engine::PreferenceStore::InMemory(log_)) {
  if (prepare) prepare(*prefs_);
  engine::RegisterEngineComponents(registry_);
  game::RegisterShellComponents(registry_);
  game::RegisterChapterComponents(registry_);
  game::RegisterPlaybackComponents(registry_);
  // The services are attached before the tree exists, so code that runs during a scene load
  // already finds them.
  game::GlobalVariables::Attach({log_, *prefs_, resources_});
  // These are statics that outlive a game: without the reset, a second game in one process would
  // start from the book the previous one left.
  game::GlobalVariables::storyBook.reset();
  game::GlobalVariables::isFirstSceneLoaded = false;
  tree_ = std::make_unique<engine::SceneTree>(engine::SceneTree::Services{log_, resources_, registry_, prefs_.get(), nullptr});
  tree_->LoadBuildList();
  game::InstallStorySceneFiles(*tree_);
  // The main menu, as the boot opens it once it is ready; the boot has a benchmark of its own
  // (bench/boot.cpp). Content without a main menu opens on build index 0.
  if (tree_->Builds().IndexOf("MainMenu") >= 0) {
    // Set before the load, so that whatever runs during it already sees true.
    game::GlobalVariables::isFirstSceneLoaded = true;
    tree_->LoadSceneNow("MainMenu");
  } else if (const std::string* first = tree_->Builds().NameAt(0)) {
    tree_->LoadSceneNow(*first);
  }
  // A game that opens on its main menu goes on from there with the play button, as a player does.
  for (int frame = 0; frame < 3 && tree_->ActiveScene().name != "MainMenu"; ++frame) tree_->Frame(kStep);
  // If three frames did not lead to the main menu, the game stays in the scene it reached and
  // nothing is tapped.
  if (tree_->ActiveScene().name == "MainMenu") {
    tree_->Frame(kStep);
    TapPlay();
    tree_->Frame(kStep);
  }
}

HeadlessGame::~HeadlessGame() {
  // The tree goes first, while the services are still attached. Left to member destruction, it
  // would go only after Detach had run.
  tree_.reset();
  game::GlobalVariables::Detach();
}

// Stores the caller's pointer and not a copy of the text, so path must outlive its entry, as a
// literal does. A miss is stored too, as id 0, and holds until the active scene changes. With all
// eight slots taken, further paths are searched for on every call.
engine::SceneObject* HeadlessGame::Cached(const char* path) {
  if (tree_->ActiveScene().handle != cachedScene_) {
    cachedScene_ = tree_->ActiveScene().handle;
    cache_ = {};
  }
  for (auto& [key, id] : cache_) {
    if (key && std::strcmp(key, path) == 0) {
      if (id == 0) return nullptr;  // not in this scene
      if (engine::SceneObject* object = tree_->FindById(id)) return object;
      // Frees the slot of an object that no longer exists; the search below then fills the first
      // free slot with the new id.
      key = nullptr;  // gone: look again
    }
  }
  engine::SceneObject* object = tree_->Find(path);
  for (auto& [key, id] : cache_)
    if (!key) {
      key = path;
      id = object ? object->Id() : 0;
      break;
    }
  return object;
}

// True means that Press was called, not that the story moved on.
bool HeadlessGame::Tap(const char* path) {
  engine::SceneObject* object = Cached(path);
  if (!object || !object->ActiveInHierarchy()) return false;
  auto* button = object->GetComponent<engine::Button>();
  if (!button) return false;
  button->Press();
  return true;
}

// An answer with its own animator counts as open in that animator's "Open" state; one without
// depends on the panel's "IsOpen" flag. A visible answer that is not open yet does not end the
// search, so the second path still gets its turn.
bool HeadlessGame::TapFirstAnswer() {
  for (const char* path : {"Choiceser/BtnAnswer0", "Choiceser/Answer0"}) {
    engine::SceneObject* button = Cached(path);
    if (!button || !button->ActiveInHierarchy()) continue;
    auto* animator = button->GetComponent<engine::Animator>();
    engine::SceneObject* choiceser = Cached("Choiceser");
    auto* panel = choiceser ? choiceser->GetComponent<engine::Animator>() : nullptr;
    const bool open = animator ? animator->CurrentStateName() == "Open" : panel && panel->GetBool("IsOpen");
    if (open) return Tap(path);
  }
  return false;
}

// The chain stops at the first press that succeeds, so one call makes at most one tap.
bool HeadlessGame::TapWhatShows() {
  if (Tap("ButtonEOL") || Tap("ButtonNext") || TapFirstAnswer() || TapPlay()) return true;
  return tree_->ActiveScene().name == "EndMenu" && Tap("Canvas/ButtonHome");
}

bool HeadlessGame::TapPlay() {
  return tree_->ActiveScene().name == "MainMenu" && Tap("Canvas/MainMenu/ButtonPlay");
}

// Without a book all five numbers are zero, so opening one at a nonzero position counts as a
// change in the play loops.
std::array<int, 5> HeadlessGame::Position() const {
  const game::StoryBook* book = game::GlobalVariables::storyBook.get();
  if (!book) return {};
  return {book->currentChapter, book->currentScene, book->currentStoryItem, book->currentLine,
          book->currentAnswerIndex};
}

bool HeadlessGame::AtTheEnd() { return tree_->ActiveScene().name == "EndMenu" || AtTheBooksEnd(); }

bool HeadlessGame::AtTheBooksEnd() {
  engine::SceneObject* text = Cached("TextBox/Text");
  return text && text->GetComponent<engine::Text>()->text == "THE END !!!";
}

Run PlayChapter(HeadlessGame& game, Player player, const std::function<void()>& afterFrame) {
  Run run;
  auto position = game.Position();
  // idle counts the frames since the last tap: 600 of them at 1/60 s are the 10 s of patience. The
  // cap of 100000 frames, about 28 minutes of game time, also ends a run whose taps keep
  // succeeding without reaching an end.
  for (int idle = 0; !game.AtTheEnd() && idle < 600 && run.frames < 100000;) {
    const bool tapped = (player == Player::Hurried && game.Tap("ButtonEOL")) || game.Tap("ButtonNext") ||
                        game.TapFirstAnswer() || game.TapPlay();
    idle = tapped ? 0 : idle + 1;
    game.Tree().Frame(HeadlessGame::kStep);
    if (afterFrame) afterFrame();
    ++run.frames;
    if (game.Position() != position) {
      position = game.Position();
      ++run.lines;
    }
  }
  return run;
}

BookRun PlayBook(HeadlessGame& game, int chapters) {
  constexpr float kStep = HeadlessGame::kStep;
  constexpr int kPatience = 600;
  // The chapter number is part of the test because an end menu can also show after an earlier
  // chapter; there the loop taps home and plays on.
  const auto bookRead = [&] { return game.Position()[0] >= chapters && game.AtTheEnd(); };
  engine::SceneTree& tree = game.Tree();
  BookRun run;
  auto position = game.Position();
  for (int waited = 0; waited < kPatience && !bookRead();) {
    if (game.TapWhatShows()) {
      waited = 0;
    } else {
      // The 1 taken off leaves room for the frame that is run below. With waited at 0 the limit is
      // 599: if all are idle, 599 are skipped, one is run, and waited reaches 600, which ends the
      // loop.
      const int idle = tree.IdleFrames(kStep, kPatience - waited - 1);
      tree.SkipIdleFrames(kStep, idle);
      run.framesSkipped += idle;
      waited += idle + 1;
    }
    tree.Frame(kStep);
    ++run.framesRun;
    if (game.Position() != position) {
      position = game.Position();
      ++run.lines;
    }
  }
  // Asked again because the loop also ends when patience runs out.
  run.finished = bookRead();
  return run;
}

}  // namespace bench
