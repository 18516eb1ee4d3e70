// Objects made at run time from a layout file, for services that bring their
// own screens (the desktop host's overlays) rather than living in a scene.

#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTree.h"

namespace engine {

SceneObject* SceneTree::InstantiateLayout(const std::string& resourcePath, SceneObject* parent) {
  // Built detached, copied in as an instantiated template is, then the
  // detached originals are forgotten: only the copies ever wake.
  auto built = BuildScene(activeScene_.info.name, resourcePath);
  if (!built) return nullptr;
  SceneObject* first = nullptr;
  for (const auto& root : built->roots) {
    SceneObject& copy = Instantiate(*root, parent);
    copy.SetName(root->Name());
    if (!first) first = &copy;
  }
  for (const auto& root : built->roots) ForgetSubtree(*root);
  if (!first) log_.Error("SCENE: [" + resourcePath + "] layout has no objects");
  return first;
}

}  // namespace engine
