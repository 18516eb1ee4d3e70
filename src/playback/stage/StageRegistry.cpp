#include "playback/stage/StageRegistry.h"

#include "engine/scene/Registry.h"

namespace game {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
