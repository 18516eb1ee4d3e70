#pragma once
// Put beside a Button: a tap goes home through the scene controller on
// "Canvas" (progress is saved, the cover closes, home opens).

#include "engine/scene/Component.h"

namespace game {

class HomeButton : public engine::ComponentOf<HomeButton> {
 public:
  void Awake() override;
};

}  // namespace game
