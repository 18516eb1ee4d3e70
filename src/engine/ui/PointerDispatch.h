#pragma once
// Pointer events reach UI handlers through the current UI event dispatcher.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/InputEvent.h"
#include "engine/scene/Math.h"

namespace engine {

class SceneTree;
class SceneObject;
struct GroupState;

struct PointerData {
  Vec2 position;
  Vec2 delta;
  int button = 0;
};

// UI components that take pointers (buttons, toggles, sliders, scroll views).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerData& /*data*/) {}
  virtual void OnPointerUp(const PointerData& /*data*/) {}
  virtual void OnPointerClick(const PointerData& /*data*/) {}
  // Drag handlers (scroll views) take the pointer once it moves far enough.
  virtual bool HandlesDrag() const { return false; }
  virtual void OnDrag(const PointerData& /*data*/) {}
  virtual void OnEndDrag(const PointerData& /*data*/) {}
  // Clicks only count when this says yes (buttons that are not interactable say no).
  virtual bool IsInteractable() const { return true; }
};

// Called by the frame loop with the pointer events of this frame.
void DispatchPointerEvents(SceneTree& tree, const std::vector<PointerEvent>& events);

// Whether the visibility groups above object (and the object's own) let it take input.
bool GroupsAllowInteraction(const SceneObject& object);

// The opacity the visibility groups above object (and its own) leave it.
float GroupAlpha(const SceneObject& object);

// Why a tap at the centre of object would not press it, or nothing when it would:
// inactive, hidden (opacity 0), covered by another object, not interactable, no dispatcher.
std::optional<std::string> WhyNotTappable(SceneTree& tree, SceneObject& object);

}  // namespace engine
