#pragma once
// The tester tools' components: the frame-rate display and the test panel.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);

}  // namespace game
