/*
 * Enters the start-up, start-ad and privacy components in the engine's registry, each under a text
 * name together with the methods that can be called by name.
 */
#include "shell/BootRegistry.h"

#include "engine/scene/Registry.h"
#include "shell/DisableNotEU.h"
#include "shell/PrivacyPolicyLoader.h"
#include "shell/StartAd.h"
#include "shell/StartAdLanguageManager.h"
#include "shell/StartLoading.h"

namespace game {

// The names are plain strings: renaming a class or method in C++ does not change them, so whatever
// refers to a component by its text must be kept in step by hand. A mistyped string still
// compiles, while a wrong method pointer does not.
void RegisterBootComponents(engine::ComponentRegistry& registry) {
  registry.Register<StartLoading>("StartLoading")
      .Method("EnableSceneActivation", &StartLoading::EnableSceneActivation)
      .Method("SetStartAdReady", &StartLoading::SetStartAdReady);
  registry.Register<StartAd>("StartAd")
      .Method("ClickedOnAd", &StartAd::ClickedOnAd)
      .Method("EnableClose", &StartAd::EnableClose)
      .Method("CloseStartAd", &StartAd::CloseStartAd);
  registry.Register<StartAdLanguageManager>("StartAdLanguageManager")
      .Method("RefreshTexts", &StartAdLanguageManager::RefreshTexts);
  registry.Register<PrivacyPolicyLoader>("PrivacyPolicyLoader")
      .Method("EnablePanel", &PrivacyPolicyLoader::EnablePanel)
      .Method("DisablePanel", &PrivacyPolicyLoader::DisablePanel)
      .Method("GoToSitePrivacyPolicy", &PrivacyPolicyLoader::GoToSitePrivacyPolicy)
      .Method("GoToEmail", &PrivacyPolicyLoader::GoToEmail);
  registry.Register<DisableNotEU>("DisableNotEU").Method("OpenPanelForPersonalized", &DisableNotEU::OpenPanelForPersonalized);
}

}  // namespace game
