#pragma once
// Registers the chapter layer's components (scene controller, home button)
// with their methods callable by name.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterChapterComponents(engine::ComponentRegistry& registry);

}  // namespace game
