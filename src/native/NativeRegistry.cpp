#include "native/NativeRegistry.h"

#include "engine/scene/Registry.h"
#include "native/MoxalineCMS.h"

namespace game {

void RegisterNativeComponents(engine::ComponentRegistry& registry) {
  // No operation is registered as a method: scenes reach the bridge through
  // the game's code, and the host only through the message table.
  registry.Register<MoxalineCMS>("MoxalineCMS");
}

}  // namespace game
