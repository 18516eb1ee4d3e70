#pragma once
// Registers the story playback components (driver, bubble, actions) and,
// through the stage's entry point, the stage and sound components. The
// layers below register their own (shell, chapters).

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPlaybackComponents(engine::ComponentRegistry& registry);

}  // namespace game
