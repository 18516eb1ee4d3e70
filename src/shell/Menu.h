#pragma once
// A menu panel: its animator opens and closes it through the bool "IsOpen";
// its visibility group lets input through only while the animator rests in
// the state "Open", so a panel's buttons never react during its opening or
// closing animation.

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class VisibilityGroup;
}  // namespace engine

namespace game {

class Menu : public engine::ComponentOf<Menu> {
 public:
  static constexpr const char* kOpenState = "Open";

  bool IsOpen() const;
  void SetIsOpen(bool open);
  // Switches the panel's object off; bound to the end of closing animations.
  void ResetObject();
  engine::Animator* Animator() const { return _animtor; }

  void Awake() override;
  void Update() override;
  // Idle while the group already follows the animator: an idle frame enters no state.
  int IdleFrames(float deltaTime, int limit) const override;

 private:
  bool TakesInput() const;

  engine::Animator* _animtor = nullptr;
  engine::VisibilityGroup* _cancvasGroup = nullptr;
};

}  // namespace game
