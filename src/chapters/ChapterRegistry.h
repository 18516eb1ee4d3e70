#pragma once
// Registers the chapter layer's components (scene controller, chapter row
// and entries, preview, notifications, home button) with their methods
// callable by name, and the localisation layer's, which every menu scene uses.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterChapterComponents(engine::ComponentRegistry& registry);

}  // namespace game
