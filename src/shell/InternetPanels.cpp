/*
 * Fills the panels' texts and carries out their buttons. ApplyTexts walks a table of object names
 * and text keys, finds each text below the panel and sets its words and font; both enabling and a
 * language change go through it, so it has to give the same result however often it runs. Exit and
 * offline play are passed to InternetManager when there is one. The registration at the end makes
 * the button methods callable by name.
 */
#include "shell/InternetPanels.h"

#include <array>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "localisation/DisplayText.h"
#include "localisation/LanguageManager.h"
#include "native/MoxalineCMS.h"
#include "progress/GlobalVariables.h"
#include "shell/Aplikacija.h"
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

// One row per shipped language.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kPlayOffline{{
    {"_usa", "Play offline"},
    {"_eng", "Play offline"},
    {"_srb", "Играј ван мреже"},
    {"_ru", "Играть офлайн"},
    {"_fr", "Jouer hors ligne"},
    {"_de", "Offline spielen"},
    {"_es", "Jugar sin conexión"},
    {"_pt", "Jogar sem ligação"},
    {"_ita", "Gioca offline"},
    {"_tr", "Çevrimdışı oyna"},
    {"_pl", "Graj offline"},
    {"_el", "Παίξε εκτός σύνδεσης"},
    {"_hols", "Offline spelen"},
    {"_br", "Jogar offline"},
    {"_ar", "العب دون اتصال"},
    {"_ir", "بازی آفلاین"},
}};

// The first object of that name below the panel, at any depth (layouts put
// the texts inside cards and buttons).
engine::SceneObject* Below(const engine::SceneObject& object, std::string_view name) {
  // Searches depth first: a child's whole subtree comes before its next sibling, so a deep match
  // under the first child wins over a direct second child. The starting object itself is not
  // tested.
  for (engine::SceneObject* child : object.Children()) {
    if (child->Name() == name) return child;
    if (engine::SceneObject* found = Below(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// The suffix must match exactly, underscore included: "_de" gives the German text, while "de"
// falls through to the first row. The view points into the constant table and stays valid.
std::string_view PlayOfflineText(std::string_view suffix) {
  for (const auto& [language, text] : kPlayOffline)
    if (language == suffix) return text;
  // Relies on the first row being English, so the order of the table matters here.
  return kPlayOffline.front().second;
}

std::string InternetPanelText(std::string_view key) {
  const InterfaceTexts& texts = LanguageManager::texts;
  if (key == "adsQuestion") return texts.adsQuestion;
  if (key == "yesContinue") return texts.yesContinue;
  if (key == "noExit") return texts.noExit;
  if (key == "noInternet") return texts.noInternet;
  if (key == "exit") return texts.exit;
  if (key == "playOffline") return std::string(PlayOfflineText(LanguageManager::chosenLanguage));
  // An unknown key comes back as its own text, so it would be visible on the panel instead of
  // leaving a blank.
  return std::string(key);
}

void InternetPanels::ApplyTexts() {
  const LanguageManager* manager = LanguageManager::Instance();
  for (const auto& [objectName, key] : kTexts) {
    engine::SceneObject* object = Below(Object(), objectName);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text) continue;
    // Starts from the unshaped text each time, so running again never shapes a text that is
    // already shaped.
    text->text = ShapeForDisplay(InternetPanelText(key));
    // try_emplace stores the font only on the first run. If the layout has font A and a language
    // sets B, the next run still passes A to GetFont, where reading text->font would pass B.
    const std::string& start = startFonts_.try_emplace(text->Id(), text->font).first->second;
    // Scenes without a language manager (story scenes) keep the layout's font.
    if (manager) text->font = manager->GetFont(start);
  }
}

void InternetPanels::OnEnable() {
  ApplyTexts();
  // Set both ways on every enable; a setting that is absent counts as false and hides the button.
  if (engine::SceneObject* button = Below(Object(), "PlayOffline"))
    button->SetActive(engine::Settings::Current().Flag(kOfferPlayOfflineSetting).value_or(false));
}

void InternetPanels::OnInterfaceLanguageChanged() { ApplyTexts(); }

void InternetPanels::OpenPersonalizedAds() {
  // Hidden before the question is asked: if a refusal arrived during the call, hiding afterwards
  // would close the panel it had just brought back.
  Object().SetActive(false);
  MoxalineCMS::CheckConsent();
}

void InternetPanels::ExitApp() {
  // The name only has to contain "scene_". Saving comes before the delay starts, so it does not
  // depend on what happens to the panel in between.
  if (Tree().ActiveScene().name.find("scene_") != std::string::npos) {
    Aplikacija::SaveProgress();
  }
  // The manager is preferred for the timer because it is kept across scene loads.
  if (InternetManager* manager = InternetManager::Instance()) {
    manager->QuitAfter(InternetManager::kQuitDelay);
    return;
  }
  engine::SceneTree& tree = Tree();
  // Without a manager the timer runs on this component, with the same delay.
  CallAfter(InternetManager::kQuitDelay, [&tree] { tree.App().Quit(); }, "Quit");
}

void InternetPanels::PlayOffline() {
  if (InternetManager* manager = InternetManager::Instance()) {
    manager->PlayOffline();
    return;
  }
  // With no manager nothing changes but the log, and the panel stays as it is.
  Tree().GetLog().Error("INTERNET: no connectivity manager to play offline with");
}

// The strings are what a call by name has to match, so they must stay the same when a C++ method
// is renamed. "PlayOffline" is registered for both components, and the panel's version forwards to
// the manager's.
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
