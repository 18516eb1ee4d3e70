/*
 * OpenAnimator reads the flag before raising it, so a second open without a CloseAnimator between
 * them answers false. AnimatorAt may give null, which must be ruled out before either takes the
 * reference.
 */
#include "playback/stage/StageAnimators.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace game::stage {

namespace {
constexpr std::string_view kIsOpen = "IsOpen";
}

bool OpenAnimator(engine::Animator& animator) {
  if (animator.GetBool(kIsOpen)) return false;
  animator.SetBool(kIsOpen, true);
  return true;
}

void CloseAnimator(engine::Animator& animator) { animator.SetBool(kIsOpen, false); }

engine::Animator* AnimatorAt(const engine::SceneObject& base, std::string_view path) {
  const engine::SceneObject* object = path.empty() ? &base : base.Find(path);
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace game::stage
