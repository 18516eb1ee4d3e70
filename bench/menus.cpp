// Opening the main menu with a 25-chapter book (the book rebuilt from its
// file, the row filled with one entry per chapter, the preview enabled with
// its schedule) and a language switch that re-applies every screen text
// binder and redraws the row's titles, headless. Each must stay well under a
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "chapters/ChapterRegistry.h"
#include "devtools/DevtoolsRegistry.h"
#include "engine/EngineComponents.h"
#include "playback/PlaybackRegistry.h"
#include "localisation/LanguageManager.h"
#include "progress/GlobalVariables.h"
#include "shell/InternetManager.h"
#include "shell/ShellRegistry.h"
#include "support/GeneratedBook.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0F / 60.0F;

// The bundled content with a generated book of 25 chapters in place of its own.
class MenuContent {
 public:
  MenuContent() : folder_("bench-menus") {
    fs::copy(fs::path(SG_SOURCE_DIR) / "content", folder_.Path(), fs::copy_options::recursive);
    bench::BookShape shape;
    shape.chapters = 25;
    bench::WriteBook(bench::GenerateBook(shape), folder_.Path());
  }
  const fs::path& Path() const { return folder_.Path(); }

 private:
  bench::ScratchFolder folder_;
};

class MenuGame {
 public:
  explicit MenuGame(const fs::path& content) : resources_(content), prefs_(engine::PreferenceStore::InMemory(log_)) {
    log_.AddSink(std::make_shared<engine::TerminalLogSink>(engine::LogLevel::Warning));
    engine::RegisterEngineComponents(registry_);
    game::RegisterShellComponents(registry_);
    game::RegisterChapterComponents(registry_);
    game::RegisterPlaybackComponents(registry_);
    game::RegisterDevtoolsComponents(registry_);
    game::GlobalVariables::ResetForTests();
    game::GlobalVariables::Attach({log_, *prefs_, resources_});
    prefs_->SetInt("isAppStarted", 1);
    tree_ = std::make_unique<engine::SceneTree>(
        engine::SceneTree::Services{log_, resources_, registry_, prefs_.get(), nullptr});
    tree_->LoadBuildList();
    engine::SceneObject& holder = tree_->CreateObject("Internet");
    tree_->DontDestroyOnLoad(holder);
    auto internet = std::make_unique<game::InternetManager>();
    internet->SetEnabled(false);
    auto& manager = static_cast<game::InternetManager&>(holder.Attach(std::move(internet)));
    manager.serverTime = *platform::ParseStoredMoment("08/05/2019 14:03:00");
    game::GlobalVariables::isFirstSceneLoaded = true;
  }
  ~MenuGame() {
    tree_.reset();
    game::GlobalVariables::Detach();
    game::GlobalVariables::ResetForTests();
    game::LanguageManager::ResetForTests();
  }
  // The scene replaced, then the frame in which every component starts.
  void OpenMainMenu() {
    tree_->LoadSceneNow("MainMenu");
    tree_->Frame(kStep);
  }
  engine::SceneTree& Tree() { return *tree_; }

 private:
  engine::Log log_;
  engine::ResourceLoader resources_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::SceneTree> tree_;
};

void OpenMainMenu(benchmark::State& state) {
  MenuContent content;
  MenuGame menu(content.Path());
  menu.OpenMainMenu();  // the scene's template is built from the second load on
  for (auto _ : state) {
    menu.OpenMainMenu();
    benchmark::DoNotOptimize(menu.Tree().ObjectCount());
  }
  const engine::SceneObject* row = menu.Tree().Find("Canvas/Chapters/LayoutHolder/Scroll/ChapterScroll/Scroll");
  state.counters["entries"] = row ? static_cast<double>(row->ChildCount() - 1) : 0;
}
BENCHMARK(OpenMainMenu)->Unit(benchmark::kMillisecond);

void SwitchLanguage(benchmark::State& state) {
  MenuContent content;
  MenuGame menu(content.Path());
  menu.OpenMainMenu();
  game::LanguageManager* manager = game::LanguageManager::Instance();
  bool arabic = false;
  for (auto _ : state) {
    arabic = !arabic;
    manager->SetChangeLanguageSceneMenu(arabic ? "_ar" : "_ru");
    menu.Tree().Frame(kStep);  // the row tells its entries at the end of the frame
  }
}
BENCHMARK(SwitchLanguage)->Unit(benchmark::kMillisecond);

}  // namespace
