#pragma once
// What one run of the desktop program sets up for the bridge layer, in one
// place: the settings (the "settings" resource, then the command line's
// overrides, then the script's "settings" lines), the developer access name
// from them, the desktop host with its overlays, the connectivity source
// (scripted when headless, libcurl otherwise) and the URL opener. Make it
// after the tree and before the first scene opens; call BetweenFrames after
// every frame; it puts the plain host and source back when it goes.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Log;
class ResourceLoader;
class SceneTree;
namespace script {
struct Line;
}
}  // namespace engine

namespace game {

struct NativeRunOptions {
  engine::SceneTree& tree;
  const engine::ResourceLoader& resources;
  engine::Log& log;
  // The player's data folder (analytics lines); none: events are only logged.
  std::optional<std::filesystem::path> dataFolder;
  bool headless = false;
  // name -> value from the command line, applied after the settings file.
  std::vector<std::pair<std::string, std::string>> settingOverrides;
  // A script whose "settings" lines apply before the scene opens.
  const std::vector<engine::script::Line>* script = nullptr;
};

class NativeRun {
 public:
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";

  explicit NativeRun(NativeRunOptions options);
  ~NativeRun();
  NativeRun(const NativeRun&) = delete;
  NativeRun& operator=(const NativeRun&) = delete;

  // The host's messages reach MoxalineCMS between frames, as a phone's do.
  void BetweenFrames();
  // Overrides that could not be applied (unknown name, value of the wrong kind), already logged.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  engine::SceneTree& tree_;
  std::vector<std::string> problems_;
};

}  // namespace game
