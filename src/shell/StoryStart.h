#pragma once
// The component of the start scene (build index 0) while there are no menus:
// it sets the book up as the main menu will (book file, saved chapter
// states, reading position, profile), takes the player's language, and opens
// the story scene under the saved reading position.

#include "engine/scene/Component.h"

namespace game {

class StoryStart : public engine::ComponentOf<StoryStart> {
 public:
  void Start() override;
};

}  // namespace game
