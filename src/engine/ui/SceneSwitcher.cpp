/*
 * Passes scene changes and quitting on to the scene tree and app.
 */
#include "engine/ui/SceneSwitcher.h"

#include "engine/scene/SceneTree.h"

namespace engine {

void SceneSwitcher::LoadScene(const std::string& name) { Tree().LoadScene(name); }

void SceneSwitcher::Quit() { Tree().App().Quit(); }

}  // namespace engine
