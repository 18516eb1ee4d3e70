// Toggle, slider, scroll bar, scroll view and horizontal layout.

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

// ---------------------------------------------------------------- Toggle

void Toggle::SetIsOn(bool on) {
  // Setting the present value again is silent, so a listener that sets the same value back does
  // not start a loop.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  SceneTree& tree = Tree();
  const ComponentId self = Id();
  // False means this toggle is gone, so runtime_ must not be read after it.
  if (!InvokePersistentCalls(tree, persistent_, *this)) return;
  // A copy is walked because a listener may add or remove listeners. The id check after each one
  // uses only locals, which outlive the toggle.
  const auto runtime = runtime_;
  for (const auto& listener : runtime) {
    listener(on);
    if (!tree.FindComponentById(self)) return;
  }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (!graphic) return;
  if (SceneObject* g = Tree().FindById(graphic)) g->SetActive(isOn_);
}

void Toggle::Describe(FieldVisitor& f) {
  Selectable::Describe(f);
  f.Field("isOn", isOn_);
  f.Object("graphic", graphic);
  f.Calls("OnValueChanged", persistent_);
}

// ---------------------------------------------------------------- Slider

float Slider::NormalizedValue() const {
  // An empty or reversed range gives 0, which also avoids dividing by zero.
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float value) {
  // The bounds are put in order first, since std::clamp is undefined when the lower one exceeds
  // the upper.
  float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  const auto runtime = runtime_;
  for (const auto& listener : runtime) listener(v);
}

void Slider::SetFromPointer(Vec2 position) {
  if (!IsInteractable()) return;
  const RectF2 rect = Object().LocalRect();
  // The inverse matrix brings the pointer into the slider's own space, where it can be compared
  // with the local rectangle. With x -50 and width 200, a local x of 0 gives t 0.25, which is 2.5
  // in a range of 0 to 10.
  const Vec2 local = Object().WorldMatrix().Inverse().Apply(position);
  const float t = rect.w > 0 ? std::clamp((local.x - rect.x) / rect.w, 0.0F, 1.0F) : 0;
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::Layout() {
  if (!fill) return;
  if (SceneObject* f = Tree().FindById(fill)) {
    // Only the horizontal anchors change: a value of 3 between 0 and 4 puts the right one at 0.75.
    f->Rect().anchorMin.x = 0;
    f->Rect().anchorMax.x = NormalizedValue();
  }
}

void Slider::Describe(FieldVisitor& f) {
  Selectable::Describe(f);
  f.Field("min", minValue);
  f.Field("max", maxValue);
  f.Field("wholeNumbers", wholeNumbers);
  f.Field("value", value_);
  f.Object("fill", fill);
}

// ---------------------------------------------------------------- Scrollbar

void Scrollbar::SetValue(float value) {
  const float v = std::clamp(value, 0.0F, 1.0F);
  if (v == value_) return;
  value_ = v;
  const auto runtime = runtime_;
  for (const auto& listener : runtime) listener(v);
}

// ScrollView::Layout uses this to update the bar; SetValue would call the view's own listener and
// write the content position back.
void Scrollbar::SetValueWithoutNotify(float value) { value_ = std::clamp(value, 0.0F, 1.0F); }

void Scrollbar::Describe(FieldVisitor& f) {
  Selectable::Describe(f);
  f.Field("value", value_);
}

// ---------------------------------------------------------------- ScrollView

float ScrollView::ScrollRange() const {
  SceneObject* c = Tree().FindById(content);
  if (!c) return 0;
  // Content 1000 wide in a viewport of 400 can scroll 600; content that fits gives 0.
  return std::max(0.0F, c->LocalRect().w - Object().LocalRect().w);
}

float ScrollView::HorizontalNormalizedPosition() const {
  SceneObject* c = Tree().FindById(content);
  const float range = ScrollRange();
  if (!c || range <= 0) return 0;
  // The content moves left as the position grows, so its x runs from 0 down to -range: -150 with a
  // range of 600 is 0.25.
  return std::clamp(-c->Rect().anchoredPosition.x / range, 0.0F, 1.0F);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
  SceneObject* c = Tree().FindById(content);
  if (!c) return;
  c->Rect().anchoredPosition.x = -ScrollRange() * std::clamp(position, 0.0F, 1.0F);
}

void ScrollView::Awake() {
  if (SceneObject* o = Tree().FindById(horizontalScrollbar)) {
    if (auto* scrollbar = o->GetComponent<Scrollbar>()) {
      SceneTree* tree = &Tree();
      const ComponentId self = Id();
      // Captures the view's id rather than its pointer, so the listener does nothing once the view
      // is gone. The tree must outlive the scroll bar.
      scrollbar->AddListener([tree, self](float value) {
        if (auto* view = tree->FindComponent<ScrollView>(self)) view->SetHorizontalNormalizedPosition(value);
      });
    }
  }
}

void ScrollView::Layout() {
  // The content is the truth; the bar follows it quietly.
  if (SceneObject* o = Tree().FindById(horizontalScrollbar))
    if (auto* scrollbar = o->GetComponent<Scrollbar>()) scrollbar->SetValueWithoutNotify(HorizontalNormalizedPosition());
}

void ScrollView::OnDrag(const PointerData& data) {
  if (!IsInteractable() || !horizontal) return;
  SceneObject* c = Tree().FindById(content);
  if (!c) return;
  const float range = ScrollRange();
  // Holds the content between its two ends; with nothing to scroll, both limits are 0 and it stays
  // at the left edge.
  c->Rect().anchoredPosition.x = std::clamp(c->Rect().anchoredPosition.x + data.delta.x, -range, 0.0F);
}

void ScrollView::Describe(FieldVisitor& f) {
  Selectable::Describe(f);
  f.Object("content", content);
  f.Field("horizontal", horizontal);
  f.Field("vertical", vertical);
  f.Object("horizontalScrollbar", horizontalScrollbar);
}

// ---------------------------------------------------------------- HorizontalLayoutGroup

void HorizontalLayoutGroup::Describe(FieldVisitor& f) {
  f.Field("spacing", spacing);
  f.Field("paddingLeft", paddingLeft);
  f.Field("paddingRight", paddingRight);
  f.Field("paddingTop", paddingTop);
  f.Field("fitWidth", fitWidth);
}

void HorizontalLayoutGroup::Layout() {
  SceneObject& self = Object();
  float x = paddingLeft;
  bool first = true;
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    SceneObject* child = self.Child(i);
    // Inactive children take neither width nor spacing, so the row closes up around them.
    if (!child->ActiveSelf()) continue;
    RectTransform& r = child->Rect();
    const Vec2 size = r.sizeDelta;
    r.anchorMin = r.anchorMax = {0, 0};
    if (!first) x += spacing;
    first = false;
    // Adding the pivot's share of the size puts the child's left edge at x. With left padding 10,
    // spacing 5, widths 100 and 50 and pivots of 0.5, the children sit at 60 and 140 and x ends at
    // 165; a right padding of 10 then makes the fitted width 175.
    r.anchoredPosition = {x + r.pivot.x * size.x, paddingTop + r.pivot.y * size.y};
    x += size.x;
  }
  if (fitWidth) {
    RectTransform& own = self.Rect();
    own.sizeDelta.x = x + paddingRight;  // assumes the group's own anchors do not stretch it
  }
}

}  // namespace engine
