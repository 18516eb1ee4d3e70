#pragma once
// The menu manager of a scene's "Canvas". Here: the operations that drive one
// animator's "IsOpen" without touching any other panel; story scenes open and
// close their bubble, answer panel, buttons and cover through them.

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

class MenuManager : public engine::ComponentOf<MenuManager> {
 public:
  // True when "IsOpen" went from false to true (an opening animation starts),
  // false when it already was true or there is no animator.
  bool PlayOpenSingleAnimaton(engine::Animator* animator);
  void PlayStopSingleAnimaton(engine::Animator* animator);
  void PlayOpenSingleAnimatonTrigger(engine::Animator* animator);
  // Opens a closed panel; an open one closes and opens again after the shared
  // refresh delay. A reopen still waiting is dropped first.
  void PlayReOpenAnimation(engine::Animator* animator);

  // For buttons and events, which cannot use the answer.
  void OpenSingle(engine::Animator* animator) { (void)PlayOpenSingleAnimaton(animator); }
};

}  // namespace game
