#pragma once
// A value between a minimum and a maximum, shown by stretching its fill
// object across the slider; dragging on it sets the value.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public ComponentOf<Slider, Selectable> {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  ObjectId fill = 0;  // its right anchor follows the value

  float Value() const { return value_; }
  float NormalizedValue() const;
  void SetValue(float value);  // clamped; listeners hear a change
  void AddListener(std::function<void(float)> listener) { runtime_.push_back(std::move(listener)); }
  void RemoveAllListeners() { runtime_.clear(); }

  void Describe(FieldVisitor& f) override;
  void Layout() override;
  void OnPointerDown(const PointerData& data) override { SetFromPointer(data.position); }
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerData& data) override { SetFromPointer(data.position); }

 private:
  void SetFromPointer(Vec2 position);
  float value_ = 0;
  std::vector<std::function<void(float)>> runtime_;
};

}  // namespace engine
