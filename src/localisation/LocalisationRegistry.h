#pragma once
// Registers the localisation layer's components (language manager, screen
// text binders, right-to-left mirror) with their methods callable by name.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLocalisationComponents(engine::ComponentRegistry& registry);

}  // namespace game
