/*
 * Destroys its object at start when isEU is false; otherwise its handler passes clicks to
 * CheckConsent.
 */
#include "shell/DisableNotEU.h"

#include "engine/scene/SceneTree.h"
#include "native/MoxalineCMS.h"
#include "shell/InternetManager.h"

namespace game {

void DisableNotEU::Start() {
  if (!InternetManager::isEU) Tree().Destroy(Object());
}

void DisableNotEU::OpenPanelForPersonalized() { MoxalineCMS::CheckConsent(); }

}  // namespace game
