#include "shell/StartAd.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "native/MoxalineCMS.h"
#include "shell/Input.h"

namespace game {

void StartAd::ClickedOnAd() {
  const auto link = engine::Settings::Current().Text(kCrossPromotionSetting);
  if (!link) {
    Tree().GetLog().Warning(std::string("BOOT: no \"") + kCrossPromotionSetting + "\" setting; nothing is opened");
    return;
  }
  Tree().App().OpenURL(*link);
}

void StartAd::EnableClose() {
  stopCheckingForClose = false;
  // Allowed twice is still one watch.
  StopRoutine("WatchBackKey");
  StartRoutine("WatchBackKey", WatchBackKey());
}

void StartAd::CloseStartAd() {
  stopCheckingForClose = true;
  MoxalineCMS::StartAdFinishedEvent();
}

engine::Routine StartAd::WatchBackKey() {
  for (;;) {
    co_await engine::NextFrame{};
    if (stopCheckingForClose) co_return;
    // Through the game's input filter: no key while the host's own overlay has the screen.
    if (Input::GetKey(engine::kKeyBack)) CloseStartAd();
  }
}

}  // namespace game
