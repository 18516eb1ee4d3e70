#pragma once
// Scene files built once per tree. A file loaded a second time (with what
// it extends and includes) is built into a template: objects made, fields
// read, references resolved, nothing woken. That load and every later one
// copy the template, so a story stage opened for scene after scene is parsed
// and read twice in all; a scene opened once costs no template. What building
// reported is told again at every load, as a fresh build would tell it.
//
// Content does not change while the game runs. The cache lives as long as
// its tree, so a test that writes content files sees them in a new tree.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/SceneLoader.h"

namespace engine {

class SceneTree;

class SceneTemplates {
 public:
  explicit SceneTemplates(SceneTree& tree);
  ~SceneTemplates();
  SceneTemplates(const SceneTemplates&) = delete;
  SceneTemplates& operator=(const SceneTemplates&) = delete;

  // The scene named sceneName built from the file; nullopt (logged) when the
  // file cannot be read, which is tried again at the next load.
  std::optional<BuiltScene> Build(std::string_view sceneName, const std::string& resourcePath);

 private:
  SceneTree& tree_;
  std::map<std::string, BuiltScene, std::less<>> templates_;
  std::set<std::string, std::less<>> builtOnce_;
};

}  // namespace engine
