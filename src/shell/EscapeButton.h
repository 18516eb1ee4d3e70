#pragma once
// The back key (Escape on the desktop), read through the game's input
// facade, so it is ignored while the host has switched interaction off.
// With the pop-up showing it presses the pop-up's close button; otherwise it
// acts by the screen state that the screens set when they open and close:
//
//   "exit"      the host's "Exit" placement (the main menu's top level)
//   "story"     the home button
//   "chapters"  the chapter list's close button
//   "options"   the options panel's close button
//   "name"      the insert-name screen's close button
//
// "Press" runs a button's click handlers, interactable or not.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace game {

class EscapeButton : public engine::ComponentOf<EscapeButton> {
 public:
  engine::ObjectId popUpMenu = 0;
  engine::ObjectId btnHome = 0, btnOptionsExit = 0, btnSetNameExit = 0, btnChapterExit = 0;
  engine::ObjectId btnPopUpExitUpdate = 0, btnPopUpExitPrevious = 0;

  const std::string& StateToEscape() const { return stateToEscape_; }
  void SetStateToEscape(const std::string& state) { stateToEscape_ = state; }

  void Describe(engine::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  // Only a key pressed in a frame does anything, and frames with input are never skipped.
  int IdleFrames(float /*deltaTime*/, int limit) const override { return limit; }

  // What the back key does, also callable without the key.
  void Escape();

 private:
  bool PopUpShows() const;
  // Presses the button on the object; false when there is none or it is off.
  bool PressIfOn(engine::ObjectId id) const;
  void Press(engine::ObjectId id) const;

  std::string stateToEscape_;
};

}  // namespace game
