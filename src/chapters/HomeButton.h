#pragma once
// Put beside a Button: a tap goes home through the scene controller on
// "Canvas" (progress is saved, the cover closes, home opens). The button
// and the controller are found once, when the button wakes (the controller
// may wake after the button, but it is there); both live as long as their scene.

#include "engine/scene/Component.h"

namespace game {

class HomeButton : public engine::ComponentOf<HomeButton> {
 public:
  void Awake() override;
};

}  // namespace game
