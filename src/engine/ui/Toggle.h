#pragma once
// An on/off switch; a click flips it. Its graphic (a check mark object) is
// shown while on. Listeners hear the new value.

#include <functional>
#include <vector>

#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  ObjectId graphic = 0;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);               // tells the listeners when it changes
  void SetIsOnWithoutNotify(bool on);
  void AddListener(std::function<void(bool)> listener) { runtime_.push_back(std::move(listener)); }
  void RemoveAllListeners() { runtime_.clear(); }

  void OnPointerClick(const PointerData&) override { SetIsOn(!isOn_); }
  void Awake() override { ShowGraphic(); }
  void Describe(FieldVisitor& f) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
  std::vector<PersistentCall> persistent_;
  std::vector<std::function<void(bool)>> runtime_;
};

}  // namespace engine
