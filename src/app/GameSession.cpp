/*
 * Assembles a running game in layers, from preference store and component registry through scene
 * tree and global story state to the native layer, and takes the upper layers down in reverse. The
 * two free functions come before that: one splits override words into pairs, the other tries them
 * on a scratch copy of the settings. If the build list does not load, the constructor stops early,
 * with no story state or native layer and Ready() false.
 */
#include "app/GameSession.h"

#include "app/RunSetup.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "native/NativeRun.h"
#include "playback/driver/StorySceneFiles.h"
#include "progress/GlobalVariables.h"
#include "shell/InternetManager.h"

namespace app {

std::optional<SettingOverrides> SettingOverridesFrom(const std::vector<std::string>& words, std::string& error) {
  SettingOverrides overrides;
  for (const std::string& word : words) {
    const std::size_t equals = word.find('=');
    // The first "=" splits the word: "a=b=c" gives "a" and "b=c", and "a=" gives an empty value,
    // while "a" and "=b" are refused.
    if (equals == std::string::npos || equals == 0) {
      error = "--set takes NAME=VALUE, given \"" + word + "\"";
      return std::nullopt;
    }
    overrides.emplace_back(word.substr(0, equals), word.substr(equals + 1));
  }
  return overrides;
}

bool CheckSettingOverrides(const engine::ResourceLoader& resources, const SettingOverrides& overrides,
                           std::string& error) {
  engine::Log quiet;
  engine::Settings settings = engine::Settings::Load(resources, quiet);
  for (const auto& [name, value] : overrides) {
    if (auto problem = settings.Override(name, value)) {
      error = "--set " + name + "=...: " + *problem;
      return false;
    }
  }
  return true;
}

// The story state works through the session's log, store and content for as
// long as the session lives, and lets them go before the tree is freed.
struct GameSession::StoryState {
  explicit StoryState(game::StoryServices services) { game::GlobalVariables::Attach(services); }
  ~StoryState() {
    game::GlobalVariables::storyBook.reset();
    game::GlobalVariables::Detach();
  }
  StoryState(const StoryState&) = delete;
  StoryState& operator=(const StoryState&) = delete;
};

GameSession::GameSession(engine::Log& log, std::unique_ptr<Backend> backend, const GameSessionOptions& options)
    : log_(log), backend_(std::move(backend)), resources_(options.content) {
  prefs_ = engine::PreferenceStore::OpenFile(options.prefsFile, log_, {.createMissingFolders = options.createStoreFolder});
  RegisterRunComponents(registry_);
  tree_ = std::make_unique<engine::SceneTree>(
      engine::SceneTree::Services{log_, resources_, registry_, prefs_.get(), backend_->Audio()});
  tree_->App().persistentDataPath = options.dataFolder;
  game::GlobalVariables::SetDataPath(options.dataFolder);
  if (!tree_->LoadBuildList()) return;
  storyState_ = std::make_unique<StoryState>(game::StoryServices{log_, *prefs_, resources_});
  game::InstallStorySceneFiles(*tree_);
  game::InternetManager::PlayOfflineFromStart(options.offline);
  native_ = std::make_unique<game::NativeRun>(game::NativeRunOptions{
      *tree_, resources_, log_, options.dataFolder, options.headless, options.settingOverrides, nullptr});
  ready_ = true;
}

GameSession::~GameSession() {
  // The native layer was given the tree, so it has to go before the tree does.
  native_.reset();
  storyState_.reset();
  tree_.reset();
  // The offline choice is set through a static call and not held by the session, so it is cleared
  // here for whatever runs next in the process.
  game::InternetManager::PlayOfflineFromStart(false);
}

void GameSession::Frame(float step) {
  tree_->Frame(step);
  if (native_) native_->BetweenFrames();
  backend_->AfterFrame(*tree_);
}

bool GameSession::Leave() {
  // Pausing comes first because the reading position the story saves must be in the store before
  // Save() commits it.
  tree_->SetPaused(true);
  return prefs_->Save();
}

}  // namespace app
