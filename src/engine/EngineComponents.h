#pragma once
// Registers the engine's own component types and their callable methods.

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
