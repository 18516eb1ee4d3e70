#pragma once
// One button of a scroll row: ScrollItemBase is what the row talks to (the
// data arrives untyped, as the row fills named lists), ScrollItem<T> keeps
// the data typed. At start (or at once from SetData, when earlier) the item
// takes the button on its own object, drops its run-time listeners and adds
// its own handler, which logs "Button pressed!" and calls OnClick.

#include <any>
#include <cstddef>

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace game {

class ScrollItemBase : public engine::Component {
 public:
  virtual void OnClick() = 0;
  virtual void SetData(const std::any& objData) = 0;
  virtual void OnLanguageChange() = 0;
  virtual void RefreshUnlockItemData() = 0;

  void Start() override { TakeButton(); }
  // Switches the button's scene-set click handler number index on or off.
  void setOnOnClickAction(int index);
  void setOffOnClickAction(int index);

 protected:
  void TakeButton();
  engine::Button* button = nullptr;
};

template <typename T>
class ScrollItem : public ScrollItemBase {
 public:
  T data{};
};

}  // namespace game
