/*
 * Builds scenes from files, keeping a prototype from the second request for a path on. The first
 * request hands its build straight to the caller; the second stores its build in the template map,
 * and it and later ones return copies made through the tree, under the name asked for.
 */
#include "engine/scene/SceneTemplates.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"

namespace engine {

SceneTemplates::SceneTemplates(SceneTree& tree) : tree_(tree) {}

SceneTemplates::~SceneTemplates() = default;

std::optional<BuiltScene> SceneTemplates::Build(std::string_view sceneName, const std::string& resourcePath) {
  auto it = templates_.find(resourcePath);
  // insert reports true just once per path, so a failed first build also counts as the first.
  if (it == templates_.end() && builtOnce_.insert(resourcePath).second) {
    SceneBuilder builder(tree_);
    return builder.Build(sceneName, resourcePath);
  }
  if (it == templates_.end()) {
    SceneBuilder builder(tree_);
    auto built = builder.Build(sceneName, resourcePath);  // reports as it builds
    if (!built) return std::nullopt;
    // A template is no part of the tree: nothing finds it by identity.
    for (auto& root : built->roots) tree_.ForgetSubtree(*root);
    it = templates_.emplace(resourcePath, std::move(*built)).first;
  } else {
    for (const std::string& line : it->second.problems) tree_.GetLog().Error(line);
  }
  const BuiltScene& prototype = it->second;
  std::vector<const SceneObject*> originals;
  for (const auto& root : prototype.roots) originals.push_back(root.get());
  BuiltScene copy;
  copy.name = std::string(sceneName);
  copy.roots = tree_.CopyObjects(originals, SceneTree::CopyOrder::AsOriginals);
  return copy;
}

}  // namespace engine
