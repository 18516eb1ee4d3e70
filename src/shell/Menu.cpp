/*
 * Drives one panel from its Animator: the "IsOpen" flag requests opening or closing, and the state
 * actually reached decides whether the panel takes input. Update copies that decision into the
 * visibility group, and IdleFrames allows frames to be skipped only while the group already
 * agrees. Awake may leave either component null, so the other methods test before use.
 */
#include "shell/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/VisibilityGroup.h"

namespace game {

void Menu::Awake() {
  _animtor = Object().GetComponent<engine::Animator>();
  _cancvasGroup = Object().GetComponent<engine::VisibilityGroup>();
  // When both are missing, the message names only the Animator.
  if (!_animtor || !_cancvasGroup)
    Tree().GetLog().Error("Menu on \"" + Object().Path() + "\": no " + (_animtor ? "VisibilityGroup" : "Animator") +
                          " on its own object; the panel does not open or close");
  // The panel fills its anchors exactly.
  engine::RectTransform& rect = Object().Rect();
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
}

// Tells what was requested, so it can be true while the panel is still animating and takes no
// input.
bool Menu::IsOpen() const { return _animtor && _animtor->GetBool("IsOpen"); }

void Menu::SetIsOpen(bool open) {
  if (_animtor) _animtor->SetBool("IsOpen", open);
}

void Menu::ResetObject() { Object().SetActive(false); }

// Looks at the state and not the flag, so buttons do not react before the open state is reached.
bool Menu::TakesInput() const { return _animtor && _animtor->IsInState(kOpenState); }

void Menu::Update() {
  if (!_cancvasGroup) return;
  const bool input = TakesInput();
  _cancvasGroup->interactable = input;
  _cancvasGroup->blocksRaycasts = input;
}

int Menu::IdleFrames(float /*deltaTime*/, int limit) const {
  if (!_cancvasGroup) return limit;
  const bool input = TakesInput();
  // When the open state is reached but interactable is still false, this returns 0 so that Update
  // runs next; once both flags match it returns limit again.
  return _cancvasGroup->interactable == input && _cancvasGroup->blocksRaycasts == input ? limit : 0;
}

}  // namespace game
