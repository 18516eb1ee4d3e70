#include "shell/ShellRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "native/NativeRegistry.h"
#include "shell/InternetPanels.h"
#include "shell/MenuManager.h"
#include "shell/StoryStart.h"
#include "shell/BootRegistry.h"

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& registry) {
  registry.Register<MenuManager>("MenuManager")
      .Method<engine::Animator>("PlayOpenSingleAnimaton", &MenuManager::OpenSingle)
      .Method<engine::Animator>("PlayStopSingleAnimaton", &MenuManager::PlayStopSingleAnimaton)
      .Method<engine::Animator>("PlayOpenSingleAnimatonTrigger", &MenuManager::PlayOpenSingleAnimatonTrigger)
      .Method<engine::Animator>("PlayReOpenAnimation", &MenuManager::PlayReOpenAnimation);
  registry.Register<StoryStart>("StoryStart");
  RegisterNativeComponents(registry);
  RegisterConnectivityComponents(registry);
  RegisterBootComponents(registry);
}

}  // namespace game
