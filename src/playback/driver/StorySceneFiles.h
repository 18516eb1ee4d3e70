#pragma once
// Which file builds the engine scene of a story scene: its own
// "Scenes/<name>" when there is one (it usually extends the shared layout),
// else the shared layout itself. The engine scene keeps the story scene's name.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ResourceLoader;
class SceneTree;
}  // namespace engine

namespace game {

inline constexpr std::string_view kStoryStageLayout = "Layouts/StoryStage";

// Nothing for a name that is no scene of the current book.
std::optional<std::string> StorySceneFile(std::string_view sceneName, const engine::ResourceLoader& resources);

// Lets the tree open every story scene of the book by name.
void InstallStorySceneFiles(engine::SceneTree& tree);

}  // namespace game
