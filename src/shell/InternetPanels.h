#pragma once
// The behaviour of the no-internet and personalised-ads panels: their texts
// from the language manager, the continue button (the host's consent
// question again), the exit buttons and, on the desktop, "Play offline".
//
// Text objects, each optional, by name anywhere below the panel, with the
// language manager's text they show:
//   adPersonalizationQuestion  adsQuestion    yesContinue  yesContinue
//   noExitApp                  noExit         noInternet   noInternet
//   exitApp                    exit           playOffline  "Play offline" (PlayOfflineText)
// The texts are put in when a panel is enabled and again after every change
// of language, shaped for display in Arabic and Persian (the manager keeps
// these five as the file holds them), each in the font the language needs.
// The "PlayOffline" button shows only where the "offerPlayOffline" setting is true.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "localisation/LanguageManager.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The panel texts by key, in logical order (not shaped): the language
// manager's current texts; "playOffline" from PlayOfflineText.
std::string InternetPanelText(std::string_view key);

// "Play offline" in the language of the suffix (logical order; English for
// an unknown suffix). The language files have no position for it.
std::string_view PlayOfflineText(std::string_view suffix);

class InternetPanels : public engine::ComponentOf<InternetPanels>, public LanguageListener {
 public:
  static constexpr const char* kOfferPlayOfflineSetting = "offerPlayOffline";

  void OnEnable() override;
  void OnInterfaceLanguageChanged() override;

  // Continue: hides this panel and asks the host's consent question again
  // (a refusal brings the panel back).
  void OpenPersonalizedAds();
  // Saves the progress in a story scene, then quits after 0.5 s.
  void ExitApp();
  // The desktop's offline play (InternetManager::PlayOffline).
  void PlayOffline();

 private:
  void ApplyTexts();
  // Each text's font when the panel first showed, so a language without
  // special needs gets it back.
  std::unordered_map<engine::ComponentId, std::string> startFonts_;
};

// InternetManager and InternetPanels with their methods callable by name.
void RegisterConnectivityComponents(engine::ComponentRegistry& registry);

}  // namespace game
