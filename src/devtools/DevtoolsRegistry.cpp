#include "devtools/DevtoolsRegistry.h"

#include "devtools/HUDFPS.h"
#include "engine/scene/Registry.h"

namespace game {

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry) { registry.Register<HUDFPS>("HUDFPS"); }

}  // namespace game
