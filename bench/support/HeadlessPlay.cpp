/*
 * Drives the game without a window through a plain struct whose members are open to the
 * benchmarks. Building a Game attaches the services and opens the first scene of the build list;
 * PlayChapter then taps, steps one frame and compares positions until the end or a long idle
 * stretch. Position reads the book from GlobalVariables, so the result depends on process-wide
 * state.
 */
#include "support/HeadlessPlay.h"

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

fs::path PlayContent() {
  const fs::path bundled = fs::path(SG_SOURCE_DIR) / "content";
  if (fs::exists(bundled / "Layouts/StoryStage.xml")) return bundled;
  return fs::path(SG_SOURCE_DIR) / "tests/playback/fixtures/stage";
}

// The member initialisers have already made the log, resources, registry and store, in that order;
// only the tree is left to build, since it needs all four and the registered components.
Game::Game() {
  engine::RegisterEngineComponents(registry);
  game::RegisterShellComponents(registry);
  game::RegisterChapterComponents(registry);
  game::RegisterPlaybackComponents(registry);
  game::GlobalVariables::Attach({log, *prefs, resources});
  game::GlobalVariables::storyBook.reset();
  game::GlobalVariables::isFirstSceneLoaded = false;
  tree = std::make_unique<engine::SceneTree>(engine::SceneTree::Services{log, resources, registry, prefs.get(), nullptr});
  tree->LoadBuildList();
  game::InstallStorySceneFiles(*tree);
  if (const std::string* first = tree->Builds().NameAt(0)) tree->LoadSceneNow(*first);
}

Game::~Game() {
  // Destroyed by hand so that the scene's objects go while the services are still attached.
  tree.reset();
  game::GlobalVariables::Detach();
}

bool Game::Tap(const char* path) {
  engine::SceneObject* object = tree->Find(path);
  if (!object || !object->ActiveInHierarchy()) return false;
  object->GetComponent<engine::Button>()->Press();
  return true;
}

bool Game::TapFirstAnswer() {
  for (const char* path : {"Choiceser/BtnAnswer0", "Choiceser/Answer0"}) {
    engine::SceneObject* button = tree->Find(path);
    if (!button || !button->ActiveInHierarchy()) continue;
    auto* animator = button->GetComponent<engine::Animator>();
    auto* panel = tree->Find("Choiceser")->GetComponent<engine::Animator>();
    // The answer's own animator decides when it has one; otherwise the panel's flag does, and with
    // neither the answer counts as closed.
    const bool open = animator ? animator->CurrentStateName() == "Open" : panel && panel->GetBool("IsOpen");
    if (open) return Tap(path);
  }
  return false;
}

std::array<int, 5> Game::Position() const {
  const game::StoryBook* book = game::GlobalVariables::storyBook.get();
  if (!book) return {};
  return {book->currentChapter, book->currentScene, book->currentStoryItem, book->currentLine,
          book->currentAnswerIndex};
}

// Looks the text up anew on each call, so a scene change needs no bookkeeping.
bool Game::AtTheEnd() const {
  if (tree->ActiveScene().name == "EndMenu") return true;
  engine::SceneObject* text = tree->Find("TextBox/Text");
  return text && text->GetComponent<engine::Text>()->text == "THE END !!!";
}

Run PlayChapter(Game& game, Player player, const std::function<void()>& afterFrame) {
  Run run;
  auto position = game.Position();
  for (int idle = 0; !game.AtTheEnd() && idle < 600 && run.frames < 100000;) {
    // At most one tap a frame. Only the hurried player tries ButtonEOL, and does so before
    // ButtonNext; a reader spends those frames idle, so a line must show Next within 600 frames.
    const bool tapped = (player == Player::Hurried && game.Tap("ButtonEOL")) || game.Tap("ButtonNext") ||
                        game.TapFirstAnswer();
    idle = tapped ? 0 : idle + 1;
    game.tree->Frame(kStep);
    if (afterFrame) afterFrame();
    ++run.frames;
    if (game.Position() != position) {
      position = game.Position();
      ++run.lines;
    }
  }
  return run;
}

}  // namespace bench
