#pragma once
// The tester tools' components.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);

}  // namespace game
