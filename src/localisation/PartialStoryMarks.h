#pragma once
// Marks the buttons of a language screen whose story is only partly written
// in that language: a tag on the button's lower right corner names the
// chapters the language has ("1-3"); the other chapters are read in English
// (the scene reader's fall-back), so the player knows before choosing.
//
// Sits on the object holding the language buttons, which are named by
// language suffix ("_de"). The main menu reads the book as it starts, so the
// buttons are marked on the first frame the book is there, once; what each
// language has is looked up once per content folder and run.

#include "engine/scene/Component.h"

namespace game {

class PartialStoryMarks : public engine::ComponentOf<PartialStoryMarks> {
 public:
  static constexpr const char* kTagName = "PartialStory";

  void Update() override;

 private:
  bool marked_ = false;
};

}  // namespace game
