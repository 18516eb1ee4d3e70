#include "shell/InternetPanels.h"

#include <array>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "native/MoxalineCMS.h"
#include "progress/GlobalVariables.h"
#include "shell/InternetManager.h"

namespace game {

namespace {

// Text object name -> language key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTexts{{
    {"adPersonalizationQuestion", "adsQuestion"},
    {"yesContinue", "yesContinue"},
    {"noExitApp", "noExit"},
    {"noInternet", "noInternet"},
    {"exitApp", "exit"},
    {"playOffline", "playOffline"},
}};

// The first object of that name below the panel, at any depth (layouts put
// the texts inside cards and buttons).
engine::SceneObject* Below(const engine::SceneObject& object, std::string_view name) {
  for (engine::SceneObject* child : object.Children()) {
    if (child->Name() == name) return child;
    if (engine::SceneObject* found = Below(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::string InternetPanelText(std::string_view key) {
  if (key == "adsQuestion") return "Do you want to turn on Ad Personalization?";
  if (key == "yesContinue") return "Yes, continue playing";
  if (key == "noExit") return "No, exit the app";
  if (key == "noInternet") return "No Internet connection!\nPlease turn on your data or WiFi.";
  if (key == "exit") return "Exit the app";
  if (key == "playOffline") return "Play offline";
  return std::string(key);
}

void InternetPanels::OnEnable() {
  for (const auto& [objectName, key] : kTexts)
    if (engine::SceneObject* object = Below(Object(), objectName))
      if (auto* text = object->GetComponent<engine::Text>()) text->text = InternetPanelText(key);
  if (engine::SceneObject* button = Below(Object(), "PlayOffline"))
    button->SetActive(engine::Settings::Current().Flag(kOfferPlayOfflineSetting).value_or(false));
}

void InternetPanels::OpenPersonalizedAds() {
  Object().SetActive(false);
  MoxalineCMS::CheckConsent();
}

void InternetPanels::ExitApp() {
  if (Tree().ActiveScene().name.find("scene_") != std::string::npos) {
    GlobalVariables::Log().Info("...Save progress..");
    GlobalVariables::SaveCurrentProgress();
  }
  if (InternetManager* manager = InternetManager::Instance()) {
    manager->QuitAfter(InternetManager::kQuitDelay);
    return;
  }
  engine::SceneTree& tree = Tree();
  CallAfter(InternetManager::kQuitDelay, [&tree] { tree.App().Quit(); }, "Quit");
}

void InternetPanels::PlayOffline() {
  if (InternetManager* manager = InternetManager::Instance()) {
    manager->PlayOffline();
    return;
  }
  Tree().GetLog().Error("INTERNET: no connectivity manager to play offline with");
}

void RegisterConnectivityComponents(engine::ComponentRegistry& registry) {
  registry.Register<InternetManager>("InternetManager")
      .Method("CheckForPersonalized", &InternetManager::CheckForPersonalized)
      .Method("PlayOffline", &InternetManager::PlayOffline);
  registry.Register<InternetPanels>("InternetPanels")
      .Method("OpenPersonalizedAds", &InternetPanels::OpenPersonalizedAds)
      .Method("ExitApp", &InternetPanels::ExitApp)
      .Method("PlayOffline", &InternetPanels::PlayOffline);
}

}  // namespace game
