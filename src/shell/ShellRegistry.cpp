/*
 * Fills the component registry with the shell's types and the methods that can be called on them
 * by name. One call to RegisterShellComponents also runs the native, connectivity and boot
 * registrations, so its caller needs no separate call for those. The strings are what a caller
 * looks up, and they are independent of the C++ names: renaming a method in C++ is harmless while
 * its string stays, but changing a string breaks whoever uses it.
 */
#include "shell/ShellRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "native/NativeRegistry.h"
#include "shell/AplicationOptionController.h"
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
  // The type in angle brackets is the component the method takes a pointer to: Menu for ShowMenu,
  // Animator for the panel calls. "PlayOpenSingleAnimaton" is bound to OpenSingle, which drops the
  // bool result that a call by name cannot use. IsCurrentMenuEdit, Current, Last and OpenPanel
  // return answers and are left to C++ callers.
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
  // DisableAll is callable by name as well, so the contents can be cleared without showing another
  // message. ShowPromotion takes the app name as its argument.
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
  // Inside this namespace the name means the game's own Input from shell/Input.h, not the engine's
  // input header. It is registered without methods, so it can be created by name but offers
  // nothing to call.
  registry.Register<Input>("Input");
  // "SaveProgress" leads to SaveProgressByName, so a search for the string alone does not find the
  // C++ method. ShowHideLikeUs is the one entry here that takes an animator.
  registry.Register<Aplikacija>("Aplikacija")
      .Method("SaveProgress", &Aplikacija::SaveProgressByName)
      .Method("Rate", &Aplikacija::Rate)
      .Method("MoreGames", &Aplikacija::MoreGames)
      .Method("BramblePromotion", &Aplikacija::BramblePromotion)
      .Method("OrchidPromotion", &Aplikacija::OrchidPromotion)
      .Method("OrchidHarbor", &Aplikacija::OrchidHarbor)
      .Method("PromotionDriftwood", &Aplikacija::PromotionDriftwood)
      .Method("PromotionParley", &Aplikacija::PromotionParley)
      .Method("CrosspromotionMarquee", &Aplikacija::CrosspromotionMarquee)
      .Method("LikeUsOnFacebook", &Aplikacija::LikeUsOnFacebook)
      .Method("LikeUsOnVKontakt", &Aplikacija::LikeUsOnVKontakt)
      .Method("LikeUsOnTwitter", &Aplikacija::LikeUsOnTwitter)
      .Method("LikeUsOnInstagram", &Aplikacija::LikeUsOnInstagram)
      .Method("LikeUsOnWeb", &Aplikacija::LikeUsOnWeb)
      .Method("LikeUsOnYouTube", &Aplikacija::LikeUsOnYouTube)
      .Method("ReportProblem", &Aplikacija::ReportProblem)
      .Method("GoToPrivacyPolicy", &Aplikacija::GoToPrivacyPolicy)
      .Method("PlayVideo", &Aplikacija::PlayVideo)
      .Method("FlurryEvent", &Aplikacija::FlurryEvent)
      .Method("FlurryEventFromEndMenu", &Aplikacija::FlurryEventFromEndMenu)
      .Method("SoundClick", &Aplikacija::SoundClick)
      .Method("SoundChoiceser", &Aplikacija::SoundChoiceser)
      .Method("SoundNext", &Aplikacija::SoundNext)
      .Method<engine::Animator>("ShowHideLikeUs", &Aplikacija::ShowHideLikeUs);
  registry.Register<AplicationOptionController>("AplicationOptionController")
      .Method("SetSound", &AplicationOptionController::SetSound)
      .Method("SetLanguage", &AplicationOptionController::SetLanguage)
      .Method("SetName", &AplicationOptionController::SetName)
      .Method("SetConsents", &AplicationOptionController::SetConsents)
      .Method("GDPROnToggle", &AplicationOptionController::GDPROnToggle)
      .Method("CCPAOnToggle", &AplicationOptionController::CCPAOnToggle)
      .Method("RateApp", &AplicationOptionController::RateApp);
  registry.Register<InsertNameScreen>("InsertNameScreen").Method("Confirm", &InsertNameScreen::Confirm);
  registry.Register<StoryStart>("StoryStart");
  // These three add the components of their own areas to the same registry; a new component there
  // belongs in its own function rather than in the list above.
  RegisterNativeComponents(registry);
  RegisterConnectivityComponents(registry);
  RegisterBootComponents(registry);
}

}  // namespace game
