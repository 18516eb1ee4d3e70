#pragma once
// Registers the shell's components (menu manager, start scene) with their
// methods callable by name.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace game
