#pragma once
// Registers the stage components (actors, wardrobe and hair, stage effects,
// animation events) and the sound keeper with their methods callable by name.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterStageComponents(engine::ComponentRegistry& registry);

}  // namespace game
