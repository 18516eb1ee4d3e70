#pragma once
// One game in this process over a content folder and a preference store,
// set up the way "storygame run" sets up its game: the engine's and the
// game's components, the story state attached to the same log, store and
// content, the story scenes openable by name, and the bridge layer of the
// run (game::NativeRun: settings, the desktop host, the connectivity source,
// the URL opener). A command makes one after it has checked its words, opens
// the first scene, and runs frames through Frame(), which delivers the
// host's messages after each frame as a phone's host does.
//
// The members are declared in the order they are made; freed in reverse, as
// in "storygame run": the bridge layer first, then the story state, then the
// tree.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/RunBackends.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"

namespace engine {
class SceneTree;
}

namespace game {
class NativeRun;
}

namespace app {

using SettingOverrides = std::vector<std::pair<std::string, std::string>>;

// "--set NAME=VALUE" words as names and values; nothing, with the word that
// is not one in error.
std::optional<SettingOverrides> SettingOverridesFrom(const std::vector<std::string>& words, std::string& error);
// The overrides against the content's settings file, before anything opens:
// a name the file does not declare or a value of the wrong kind is a wrong
// argument. The file's own problems are the run's to log, once.
bool CheckSettingOverrides(const engine::ResourceLoader& resources, const SettingOverrides& overrides,
                           std::string& error);

struct GameSessionOptions {
  std::filesystem::path content;
  std::filesystem::path prefsFile;
  // The player's own store in the data folder, whose folder is made when missing.
  bool createStoreFolder = false;
  // Where the game keeps its files (analytics, captures); the run's own folder.
  std::filesystem::path dataFolder;
  bool headless = true;
  // Desktop "play offline" from the start: this machine's clock stands in for the server time.
  bool offline = false;
  SettingOverrides settingOverrides;
};

class GameSession {
 public:
  // The log must already have its sinks; the backend is the run's.
  GameSession(engine::Log& log, std::unique_ptr<Backend> backend, const GameSessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // False, with the reason logged, when the build list cannot be read.
  bool Ready() const { return ready_; }
  engine::SceneTree& Tree() { return *tree_; }
  engine::PreferenceStore& Prefs() { return *prefs_; }
  Backend& GetBackend() { return *backend_; }
  engine::Log& GetLog() { return log_; }

  // One frame of step seconds, the host's messages, then the backend's
  // after-frame work (captures the game asked for).
  void Frame(float step);
  // The game goes away: the story saves its reading position and the store
  // commits. False when the store could not be saved.
  bool Leave();

 private:
  engine::Log& log_;
  std::unique_ptr<Backend> backend_;
  engine::ResourceLoader resources_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::SceneTree> tree_;
  struct StoryState;
  std::unique_ptr<StoryState> storyState_;
  std::unique_ptr<game::NativeRun> native_;
  bool ready_ = false;
};

}  // namespace app
