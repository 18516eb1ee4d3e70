#pragma once
// Registers the story playback components (driver, bubble, actions), the
// scene controller and menu manager, the start scene and home button, and,
// through the stage's entry point, the stage and sound components.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPlaybackComponents(engine::ComponentRegistry& registry);

}  // namespace game
