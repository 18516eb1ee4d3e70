/*
 * Binds a row item to the button on its own object and passes taps on to OnClick. The two switch
 * methods bind first, so they also work before Start; with no button or a negative index they
 * change no handler.
 */
#include "chapters/ScrollItem.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"

namespace game {

void ScrollItemBase::TakeButton() {
  if (button) return;
  button = Object().GetComponent<engine::Button>();
  if (!button) {
    Tree().GetLog().Error(TypeName() + " on \"" + Object().Path() + "\": no Button on its own object; it takes no taps");
    return;
  }
  button->RemoveAllListeners();
  engine::SceneTree& tree = Tree();
  // The handler looks the item up by id at each tap, so a tap after the item is gone calls
  // nothing.
  const engine::ComponentId self = Id();
  button->AddListener([&tree, self] {
    tree.GetLog().Info("Button pressed!");
    if (auto* item = tree.FindComponent<ScrollItemBase>(self)) item->OnClick();
  });
}

void ScrollItemBase::setOnOnClickAction(int index) {
  TakeButton();
  if (button && index >= 0) button->SetPersistentEnabled(static_cast<std::size_t>(index), true);
}

void ScrollItemBase::setOffOnClickAction(int index) {
  TakeButton();
  if (button && index >= 0) button->SetPersistentEnabled(static_cast<std::size_t>(index), false);
}

}  // namespace game
