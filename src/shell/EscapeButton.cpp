/*
 * Polls the back key every frame and turns a press into at most one button press or host call.
 * Escape asks PopUpShows first and looks at the stateToEscape_ string only when no pop-up is
 * showing. Start sets the first state from the scene's name, and SetStateToEscape can replace it
 * later. Targets are kept as object ids and looked up at the moment of use, so an id that finds
 * nothing is passed over.
 */
#include "shell/EscapeButton.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "native/MoxalineCMS.h"
#include "shell/Input.h"

namespace game {

void EscapeButton::Describe(engine::FieldVisitor& f) {
  // Start assigns this on both of its paths, so a value set earlier does not last beyond it.
  f.Field("stateToEscape", stateToEscape_);
  f.Object("popUpMenu", popUpMenu);
  f.Object("btnHome", btnHome);
  f.Object("btnOptionsExit", btnOptionsExit);
  f.Object("btnSetNameExit", btnSetNameExit);
  f.Object("btnChapterExit", btnChapterExit);
  f.Object("btnPopUpExitUpdate", btnPopUpExitUpdate);
  f.Object("btnPopUpExitPrevious", btnPopUpExitPrevious);
}

void EscapeButton::Start() {
  const std::string& scene = Tree().ActiveScene().name;
  if (scene == "MainMenu") {
    stateToEscape_ = "exit";
    return;
  }
  stateToEscape_ = "story";
  // If the lookup fails, btnHome keeps the id it already had.
  if (scene.find("scene_") != std::string::npos)
    if (engine::SceneObject* home = Tree().Find("Canvas/Panel/ButtonMainMenu")) btnHome = home->Id();
}

void EscapeButton::Update() {
  if (Input::GetKeyDown(engine::kKeyBack)) Escape();
}

bool EscapeButton::PopUpShows() const {
  engine::SceneObject* popUp = popUpMenu ? Tree().FindById(popUpMenu) : nullptr;
  if (!popUp || !popUp->ActiveInHierarchy()) return false;
  // A closed pop-up whose object stays on is not showing.
  const auto* animator = popUp->GetComponent<engine::Animator>();
  // Without an Animator, being active in the hierarchy is enough to count as showing.
  return !animator || animator->GetBool("IsOpen");
}

void EscapeButton::Press(engine::ObjectId id) const {
  engine::SceneObject* object = id ? Tree().FindById(id) : nullptr;
  if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) button->Press();
}

// True means the object is active, even when it has no Button and nothing was pressed.
bool EscapeButton::PressIfOn(engine::ObjectId id) const {
  engine::SceneObject* object = id ? Tree().FindById(id) : nullptr;
  if (!object || !object->ActiveInHierarchy()) return false;
  Press(id);
  return true;
}

void EscapeButton::Escape() {
  engine::Log& log = Tree().GetLog();
  if (PopUpShows()) {
    log.Info("Radimo escape za popUp!!!");
    // The second button is tried only when the first is absent or inactive, so one key press never
    // closes twice.
    if (!PressIfOn(btnPopUpExitUpdate)) PressIfOn(btnPopUpExitPrevious);
    return;
  }
  log.Info("Radimo escape za " + stateToEscape_);
  // A state that matches no branch, such as an empty one, is logged and does nothing more.
  if (stateToEscape_ == "exit")
    MoxalineCMS::ShowAd("Exit");
  else if (stateToEscape_ == "story")
    Press(btnHome);
  else if (stateToEscape_ == "chapters")
    Press(btnChapterExit);
  else if (stateToEscape_ == "options")
    Press(btnOptionsExit);
  else if (stateToEscape_ == "name")
    Press(btnSetNameExit);
}

}  // namespace game
