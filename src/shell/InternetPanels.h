#pragma once
// The behaviour of the no-internet and personalised-ads panels: their texts
// from the language manager, the continue button (the host's consent
// question again), the exit buttons and, on the desktop, "Play offline".
//
// Text objects, each optional, by name anywhere below the panel:
//   adPersonalizationQuestion  adsQuestion    yesContinue  yesContinue
//   noExitApp                  noExit         noInternet   noInternet
//   exitApp                    exit           playOffline  playOffline
// The "PlayOffline" button shows only where the "offerPlayOffline" setting is true.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The panel texts by key. The language manager has no fields for these yet,
// so these are the English texts of the language file's defaults.
std::string InternetPanelText(std::string_view key);

class InternetPanels : public engine::ComponentOf<InternetPanels> {
 public:
  static constexpr const char* kOfferPlayOfflineSetting = "offerPlayOffline";

  void OnEnable() override;

  // Continue: hides this panel and asks the host's consent question again
  // (a refusal brings the panel back).
  void OpenPersonalizedAds();
  // Saves the progress in a story scene, then quits after 0.5 s.
  void ExitApp();
  // The desktop's offline play (InternetManager::PlayOffline).
  void PlayOffline();
};

// InternetManager and InternetPanels with their methods callable by name.
void RegisterConnectivityComponents(engine::ComponentRegistry& registry);

}  // namespace game
