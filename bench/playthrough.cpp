// A whole chapter played headless at unlimited speed: every tap as soon as
// the player could make it (the line completed the moment typing starts,
// Next the moment it shows, the first answer the moment the panel opens),
// frames on the fixed 1/60 s step with no pacing. Reported per story line:
// wall time and frames. Also the cost of one Next: the line shown, its actor
// set and its actions run.
//
// Plays the bundled content when it has the story stage, else the test
// fixture (the label says which).

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "chapters/ChapterRegistry.h"
#include "playback/PlaybackRegistry.h"
#include "shell/ShellRegistry.h"
#include "playback/bubble/TextBox.h"
#include "playback/driver/StorySceneFiles.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 1.0F / 60.0F;

fs::path Content() {
  const fs::path bundled = fs::path(SG_SOURCE_DIR) / "content";
  if (fs::exists(bundled / "Layouts/StoryStage.xml")) return bundled;
  return fs::path(SG_SOURCE_DIR) / "tests/playback/fixtures/stage";
}

struct Game {
  engine::Log log;
  engine::ResourceLoader resources{Content()};
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::InMemory(log);
  std::unique_ptr<engine::SceneTree> tree;

  Game() {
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
  ~Game() {
    tree.reset();
    game::GlobalVariables::Detach();
  }

  bool Tap(const char* path) {
    engine::SceneObject* object = tree->Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    object->GetComponent<engine::Button>()->Press();
    return true;
  }
  // The first answer takes taps once its own opening has ended.
  bool TapFirstAnswer() {
    for (const char* path : {"Choiceser/BtnAnswer0", "Choiceser/Answer0"}) {
      engine::SceneObject* button = tree->Find(path);
      if (!button || !button->ActiveInHierarchy()) continue;
      auto* animator = button->GetComponent<engine::Animator>();
      auto* panel = tree->Find("Choiceser")->GetComponent<engine::Animator>();
      const bool open = animator ? animator->CurrentStateName() == "Open" : panel && panel->GetBool("IsOpen");
      if (open) return Tap(path);
    }
    return false;
  }
  // Where the reading cursor stands: a change means another line is shown.
  std::array<int, 5> Position() const {
    const game::StoryBook* book = game::GlobalVariables::storyBook.get();
    if (!book) return {};
    return {book->currentChapter, book->currentScene, book->currentStoryItem, book->currentLine,
            book->currentAnswerIndex};
  }
  bool AtTheEnd() const {
    if (tree->ActiveScene().name == "EndMenu") return true;
    engine::SceneObject* text = tree->Find("TextBox/Text");
    return text && text->GetComponent<engine::Text>()->text == "THE END !!!";
  }
};

struct Run {
  long frames = 0;
  long lines = 0;
};

// One chapter from the start scene to the end menu or the closing line; a
// player who stops finding anything to tap for 10 s ends it too.
Run PlayChapter(Game& game) {
  Run run;
  auto position = game.Position();
  for (int idle = 0; !game.AtTheEnd() && idle < 600 && run.frames < 100000;) {
    const bool tapped = game.Tap("ButtonEOL") || game.Tap("ButtonNext") || game.TapFirstAnswer();
    idle = tapped ? 0 : idle + 1;
    game.tree->Frame(kStep);
    ++run.frames;
    if (game.Position() != position) {
      position = game.Position();
      ++run.lines;
    }
  }
  return run;
}

void BM_Playthrough(benchmark::State& state) {
  Run total;
  long runs = 0;
  for (auto _ : state) {
    Game game;
    const Run run = PlayChapter(game);
    if (!game.AtTheEnd()) {
      state.SkipWithError("the chapter did not reach its end");
      return;
    }
    total.frames += run.frames;
    total.lines += run.lines;
    ++runs;
  }
  const double lines = static_cast<double>(total.lines);
  state.counters["lines_per_chapter"] = lines / static_cast<double>(runs);
  state.counters["frames_per_line"] = static_cast<double>(total.frames) / lines;
  state.counters["time_per_line"] = benchmark::Counter(lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(Content().filename().string());
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond);

// Next on the same line again and again: the cursor steps back before each press.
void BM_Next(benchmark::State& state) {
  Game game;
  for (int i = 0; i < 120; ++i) game.tree->Frame(kStep);
  game::StoryBook& book = *game::GlobalVariables::storyBook;
  auto* bubble = game.tree->FindFirst<game::TextBox>();
  if (!bubble) {
    state.SkipWithError("no bubble in the story scene");
    return;
  }
  const auto line = book.currentLine;
  for (auto _ : state) {
    book.currentLine = line - 1;
    bubble->Next();
  }
  state.SetLabel(game.tree->ActiveScene().name + " line " + std::to_string(line));
}
BENCHMARK(BM_Next);

}  // namespace
