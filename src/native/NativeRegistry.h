#pragma once
// Registers the bridge component ("MoxalineCMS") so scenes can carry it.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterNativeComponents(engine::ComponentRegistry& registry);

}  // namespace game
