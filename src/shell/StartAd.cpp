#include "shell/StartAd.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "native/MoxalineCMS.h"

namespace game {

namespace {

// The back key as the game reads it. The game's input filter, which also
// hides keys while the host has switched user interaction off, is not in
// this layer yet; until it is, the engine's input answers.
bool BackKeyHeld(const engine::SceneTree& tree) { return tree.GetInput().GetKey(engine::kKeyBack); }

}  // namespace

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
    if (BackKeyHeld(Tree())) CloseStartAd();
  }
}

}  // namespace game
