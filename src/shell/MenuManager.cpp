#include "shell/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {
constexpr const char* kIsOpen = "IsOpen";
constexpr const char* kReopenCall = "PlayReOpenAnimation";
}  // namespace

bool MenuManager::PlayOpenSingleAnimaton(engine::Animator* animator) {
  if (!animator || animator->GetBool(kIsOpen)) return false;
  animator->SetBool(kIsOpen, true);
  return true;
}

void MenuManager::PlayStopSingleAnimaton(engine::Animator* animator) {
  if (animator) animator->SetBool(kIsOpen, false);
}

void MenuManager::PlayOpenSingleAnimatonTrigger(engine::Animator* animator) {
  if (animator) animator->SetTrigger("IsOpenTrigger");
}

void MenuManager::PlayReOpenAnimation(engine::Animator* animator) {
  if (!animator) return;
  CancelCalls(kReopenCall);
  if (!animator->GetBool(kIsOpen)) {
    animator->SetBool(kIsOpen, true);
    return;
  }
  animator->SetBool(kIsOpen, false);
  // The animator may be gone by then: look it up again by identity.
  const engine::ComponentId id = animator->Id();
  engine::SceneTree& tree = Tree();
  CallAfter(
      GlobalVariables::timeForScrollRefresh,
      [&tree, id] {
        if (auto* again = tree.FindComponent<engine::Animator>(id)) again->SetBool(kIsOpen, true);
      },
      kReopenCall);
}

}  // namespace game
