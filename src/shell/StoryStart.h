#pragma once
// The component of the start scene "Start", the way in for runs that skip
// the boot (the test stages open it at build index 0): it reads the stored
// language's interface texts and opens the main menu, which builds the book.
// Content without a main menu (the small test stages) opens the story scene
// under the saved reading position instead, after setting the book up as the
// main menu would.

#include "engine/scene/Component.h"

namespace game {

class StoryStart : public engine::ComponentOf<StoryStart> {
 public:
  static constexpr const char* kMainMenu = "MainMenu";

  void Start() override;

 private:
  void OpenStoryScene();
};

}  // namespace game
