#include "shell/ShellRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "native/NativeRegistry.h"
#include "shell/Aplikacija.h"
#include "shell/EscapeButton.h"
#include "shell/InsertNameScreen.h"
#include "shell/Input.h"
#include "shell/InternetPanels.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "shell/PopUpManager.h"
#include "shell/StoryStart.h"
#include "shell/BootRegistry.h"

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& registry) {
  registry.Register<MenuManager>("MenuManager")
      .Method<Menu>("ShowMenu", &MenuManager::ShowMenu)
      .Method("ShowLastMenu", &MenuManager::ShowLastMenu)
      .Method<engine::Animator>("PlayOpenAnimation", &MenuManager::PlayOpenAnimation)
      .Method<engine::Animator>("PlayStopAnimation", &MenuManager::PlayStopAnimation)
      .Method("ShowLastAnimation", &MenuManager::ShowLastAnimation)
      .Method<engine::Animator>("PlayOpenSingleAnimaton", &MenuManager::OpenSingle)
      .Method<engine::Animator>("PlayStopSingleAnimaton", &MenuManager::PlayStopSingleAnimaton)
      .Method<engine::Animator>("PlayOpenSingleAnimatonTrigger", &MenuManager::PlayOpenSingleAnimatonTrigger)
      .Method<engine::Animator>("PlayReOpenAnimation", &MenuManager::PlayReOpenAnimation);
  registry.Register<Menu>("Menu").Method("ResetObject", &Menu::ResetObject);
  registry.Register<PopUpManager>("PopUpManager")
      .Method("ShowPopUpMenu", &PopUpManager::ShowPopUpMenu)
      .Method("ShowUpdate", &PopUpManager::ShowUpdate)
      .Method("ShowFinishPrevious", &PopUpManager::ShowFinishPrevious)
      .Method("ShowPromotion", &PopUpManager::ShowPromotion)
      .Method("ConfirmFinishPrevios", &PopUpManager::ConfirmFinishPrevios)
      .Method("DisableAll", &PopUpManager::DisableAll);
  registry.Register<EscapeButton>("EscapeButton")
      .Method("SetStateToEscape", &EscapeButton::SetStateToEscape)
      .Method("Escape", &EscapeButton::Escape);
  registry.Register<Input>("Input");
  registry.Register<Aplikacija>("Aplikacija").Method("SaveProgress", &Aplikacija::SaveProgressByName);
  registry.Register<InsertNameScreen>("InsertNameScreen").Method("Confirm", &InsertNameScreen::Confirm);
  registry.Register<StoryStart>("StoryStart");
  RegisterNativeComponents(registry);
  RegisterConnectivityComponents(registry);
  RegisterBootComponents(registry);
}

}  // namespace game
