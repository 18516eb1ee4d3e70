/*
 * Answers which file builds a named story scene, and hands that lookup to the scene tree as its
 * resolver. Nothing is cached: a request searches the book loaded at that moment.
 */
#include "playback/driver/StorySceneFiles.h"

#include "engine/resources/ResourceLoader.h"
#include "engine/scene/SceneTree.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace game {

namespace {
bool InBook(std::string_view sceneName) {
  if (!GlobalVariables::storyBook) return false;
  for (const StoryChapter& chapter : GlobalVariables::storyBook->listChapter)
    for (const StoryScene& scene : chapter.listStoryScene)
      if (scene.nameScene == sceneName) return true;
  return false;
}
}  // namespace

std::optional<std::string> StorySceneFile(std::string_view sceneName, const engine::ResourceLoader& resources) {
  if (!InBook(sceneName)) return std::nullopt;
  const std::string own = "Scenes/" + std::string(sceneName);
  // Resolve serves only as an existence test here; the path goes back without an extension.
  if (resources.Resolve(own, engine::ResourceLoader::kTextExtensions)) return own;
  return std::string(kStoryStageLayout);
}

void InstallStorySceneFiles(engine::SceneTree& tree) {
  const engine::ResourceLoader& resources = tree.Resources();
  // The resolver holds the loader by reference, so the loader must live as long as the resolver is
  // in use.
  tree.SetSceneFileResolver([&resources](std::string_view name) { return StorySceneFile(name, resources); });
}

}  // namespace game
