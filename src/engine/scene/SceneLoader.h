#pragma once
// Builds engine scenes from their files ("Scenes/<name>"); the format is in
// docs/content-formats.md. A scene file may extend a base layout and change
// it, and include layouts inside objects. Unknown components, methods,
// paths, sprites and controllers are logged naming the file and the thing,
// and the rest of the scene is built.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace pugi {
struct xml_node_struct;
}

namespace engine {

class SceneTree;

struct BuiltScene {
  std::string name;
  std::vector<std::unique_ptr<SceneObject>> roots;
  // What building reported (already logged), for telling again at each copy of a template.
  std::vector<std::string> problems;
};

struct SourceFile {
  std::string resourcePath;
  std::string text;
  int LineOf(std::ptrdiff_t offset) const;
};

struct LoadContext {
  SceneTree& tree;
  std::vector<std::unique_ptr<SceneObject>>* roots = nullptr;
  std::vector<std::function<void()>> afterBuild;
  std::vector<std::string> openFiles;  // for include cycles
  std::vector<std::string> problems;   // every line reported, in order

  // Logs a problem of the file as an error and keeps it.
  void Report(std::string line);
};

class SceneBuilder {
 public:
  static constexpr int kMaxIncludeDepth = 8;

  explicit SceneBuilder(SceneTree& tree);
  ~SceneBuilder();
  // nullopt (logged) when the scene file itself is missing or unreadable.
  std::optional<BuiltScene> Build(std::string_view sceneName);
  // The scene named sceneName, built from another file (a shared layout).
  std::optional<BuiltScene> Build(std::string_view sceneName, const std::string& resourcePath);

 private:
  struct Document;
  bool LoadFile(LoadContext& context, const std::string& resourcePath, SceneObject* parent, bool asBase);
  void BuildChildren(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* node, SceneObject* parent);
  SceneObject& BuildObject(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* node,
                           SceneObject* parent);
  void ApplyBody(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* node, SceneObject& object,
                 bool overriding);
  void ApplyOverride(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* node);
  void ApplyRemove(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* node);
  void ReadRect(const SourceFile& file, pugi::xml_node_struct* node, SceneObject& object);
  void Error(const SourceFile& file, pugi::xml_node_struct* node, const std::string& message) const;
  void Report(std::string line) const { context_->Report(std::move(line)); }
  SceneObject* FindInRoots(LoadContext& context, std::string_view path) const;

  SceneTree& tree_;
  LoadContext* context_ = nullptr;  // of the build under way
  std::vector<std::unique_ptr<Document>> documents_;
};

}  // namespace engine
