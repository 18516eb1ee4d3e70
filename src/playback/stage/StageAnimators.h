#pragma once
// Opening and closing an animated object through its bool "IsOpen", the
// same single-animator rule the menu manager applies: open reports whether
// an animation starts, close just lowers the flag.

#include <string_view>

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game::stage {

// Sets "IsOpen" to true when it is false and answers true (an animation
// starts); answers false when it is already true.
bool OpenAnimator(engine::Animator& animator);
void CloseAnimator(engine::Animator& animator);

// The animator of the object at path below base ("" for base itself), or
// nullptr when the object or its animator is absent. Quiet: callers decide
// whether a missing one is worth a log line.
engine::Animator* AnimatorAt(const engine::SceneObject& base, std::string_view path);

}  // namespace game::stage
