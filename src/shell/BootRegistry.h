#pragma once
// The boot's components (the loading scene, the start-ad panel) and the
// privacy and consent panels, with their methods callable by name.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterBootComponents(engine::ComponentRegistry& registry);

}  // namespace game
