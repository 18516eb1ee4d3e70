#pragma once
// The start-ad panel shown at the end of loading (StartLoading's
// personalizedAd): a teaser of the story with the cross promotion behind its
// choices, and a way out. Closing raises MoxalineCMS::OnStartAdFinished,
// which lets the loaded scene replace the loading scene; the panel goes with
// that scene, so it is never hidden here.
//
// The back key closes it too, but only once closing is allowed: EnableClose,
// called by the panel's own animation, starts watching it once per frame
// until the panel closes. The key is read through the game's input filter
// (Input), so it does nothing while the host has switched interaction off.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

class StartAd : public engine::ComponentOf<StartAd> {
 public:
  static constexpr const char* kCrossPromotionSetting = "crossPromotionLink";

  // True while the back key is not watched.
  bool stopCheckingForClose = true;

  // Opens the cross promotion (the "crossPromotionLink" setting).
  void ClickedOnAd();
  // Closing is allowed from now on: the back key is watched.
  void EnableClose();
  // The panel's close button, and the back key once allowed.
  void CloseStartAd();

 private:
  engine::Routine WatchBackKey();
};

}  // namespace game
