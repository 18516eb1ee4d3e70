#pragma once
// A scroll bar (value 0 to 1) and a scroll view: a viewport whose content
// object moves under the pointer, kept in step with a horizontal scroll bar.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar : public ComponentOf<Scrollbar, Selectable> {
 public:
  float Value() const { return value_; }
  void SetValue(float value);  // clamped to 0..1; listeners hear a change
  void SetValueWithoutNotify(float value);
  void AddListener(std::function<void(float)> listener) { runtime_.push_back(std::move(listener)); }

  void Describe(FieldVisitor& f) override;

 private:
  float value_ = 0;
  std::vector<std::function<void(float)>> runtime_;
};

class ScrollView : public ComponentOf<ScrollView, Selectable> {
 public:
  ObjectId content = 0;
  bool horizontal = true;
  bool vertical = false;
  ObjectId horizontalScrollbar = 0;

  // 0: content's left edge at the viewport's; 1: its right edge at the viewport's.
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);

  void Awake() override;
  void Describe(FieldVisitor& f) override;
  void Layout() override;
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerData& data) override;

 private:
  float ScrollRange() const;  // content width beyond the viewport
};

}  // namespace engine
