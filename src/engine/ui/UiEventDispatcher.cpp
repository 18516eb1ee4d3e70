/*
 * Carries pointer events from the frame loop to the control that should react. A Down is
 * hit-tested and climbs the parents to a handler, and the result is kept as one press per button;
 * Moves and the Up of that button then follow this record, and only a click tests the release
 * point again. Presses hold component ids, resolved again before each call, because a handler may
 * destroy components. The group functions climb the same parent chain to combine visibility
 * groups.
 */
#include "engine/ui/UiEventDispatcher.h"

#include <cmath>

#include "engine/scene/DrawContext.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/VisibilityGroup.h"

namespace engine {

namespace {

// The first enabled pointer handler on object or above it.
Component* HandlerFor(SceneObject* object, bool forDrag) {
  // The nearest object wins. Searching separately for drags lets a button inside a scroll view
  // take the press while the scroll view takes the drag.
  for (SceneObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* handler = dynamic_cast<PointerHandler*>(c.get());
      if (!handler || !c->IsActiveAndEnabled()) continue;
      if (forDrag && !handler->HandlesDrag()) continue;
      return c.get();
    }
  }
  return nullptr;
}

// Gives null when the component no longer exists, so callers test the result before each call.
PointerHandler* AsHandler(SceneTree& tree, ComponentId id) {
  return dynamic_cast<PointerHandler*>(tree.FindComponentById(id));
}

}  // namespace

void DispatchPointerEvents(SceneTree& tree, const std::vector<PointerEvent>& events) {
  if (events.empty()) return;
  if (UiEventDispatcher* dispatcher = UiEventDispatcher::Current(tree)) dispatcher->Process(events);
}

bool GroupsAllowInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      const auto* group = dynamic_cast<const VisibilityGroup*>(c.get());
      if (!group || !c->IsActiveAndEnabled()) continue;
      // Checked before ignoreParentGroups, so a group that ignores its parents can still block
      // input itself.
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

float GroupAlpha(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      const auto* group = dynamic_cast<const VisibilityGroup*>(c.get());
      if (!group || !c->IsActiveAndEnabled()) continue;
      // The group's own alpha counts before the climb stops: 0.5 inside a group of 0.5 gives 0.25,
      // but 0.5 when the inner group ignores its parents.
      alpha *= group->alpha;
      if (group->ignoreParentGroups) return alpha;
    }
  }
  return alpha;
}

std::optional<std::string> WhyNotTappable(SceneTree& tree, SceneObject& object) {
  if (!object.ActiveInHierarchy()) return "it is not active";
  Component* handler = nullptr;
  for (const auto& c : object.Components())
    if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) handler = c.get();
  if (!handler) return "it has no enabled button, toggle or slider";
  if (GroupAlpha(object) <= 0) return "it is hidden (its visibility group's opacity is 0)";
  if (!UiEventDispatcher::Current(tree)) return "no UI event dispatcher is enabled";
  const Vec2 centre = object.WorldCenter();
  const SceneTree::Hit hit = tree.HitTest(centre);
  if (!hit.object) return "nothing takes pointers at its centre (hidden, or transparent to taps)";
  // The hit may be a child, such as a label inside a button; climbing from it to the same handler
  // still counts as reaching the control.
  Component* reached = HandlerFor(hit.object, false);
  if (reached != handler) {
    return "it is covered by \"" + hit.object->Path() + "\"";
  }
  if (!dynamic_cast<PointerHandler*>(handler)->IsInteractable()) return "it is not interactable";
  return std::nullopt;
}

UiEventDispatcher* UiEventDispatcher::Current(SceneTree& tree) {
  // A current dispatcher that is disabled gives null, and DispatchPointerEvents then drops the
  // events.
  auto* current = tree.FindComponent<UiEventDispatcher>(tree.CurrentDispatcher());
  return current && current->IsActiveAndEnabled() ? current : nullptr;
}

void UiEventDispatcher::SetAsCurrent() { Tree().SetCurrentDispatcher(Id()); }

void UiEventDispatcher::OnEnable() { Tree().DispatcherEnabled(Id()); }

void UiEventDispatcher::OnDisable() {
  Tree().DispatcherDisabled(Id());
  // Without this, an Up arriving after the dispatcher is enabled again could finish a press begun
  // before it was disabled.
  presses_.clear();
}

void UiEventDispatcher::Describe(FieldVisitor& f) { f.Field("dragThreshold", dragThreshold); }

void UiEventDispatcher::Process(const std::vector<PointerEvent>& events) {
  SceneTree& tree = Tree();
  const ComponentId self = Id();
  for (const PointerEvent& event : events) {
    // The id lookup must come first: if a handler destroyed this dispatcher, its members can no
    // longer be touched.
    if (!tree.FindComponentById(self) || !IsActiveAndEnabled()) return;  // a handler may switch input off
    const Vec2 at{event.x, event.y};
    PointerData data{at, {}, event.button};
    switch (event.kind) {
      case PointerEvent::Kind::Down: {
        SceneTree::Hit hit = tree.HitTest(at);
        Press press;
        press.start = press.last = at;
        if (hit.object) {
          Component* handler = HandlerFor(hit.object, false);
          Component* drag = HandlerFor(hit.object, true);
          press.handler = handler ? handler->Id() : 0;
          press.dragHandler = drag ? drag->Id() : 0;
        }
        // Stored before the handler runs, so a handler that disables the dispatcher clears this
        // press too. A press on nothing is stored as well, with both handler ids 0.
        presses_[event.button] = press;
        if (auto* h = AsHandler(tree, press.handler)) h->OnPointerDown(data);
        break;
      }
      case PointerEvent::Kind::Move: {
        auto it = presses_.find(event.button);
        if (it == presses_.end()) break;
        Press& press = it->second;
        // The delta counts from the previous event, while the threshold counts from the start.
        // With a threshold of 10, a press at x 100 moved to 106 and then 112 starts dragging at
        // the second move, with a delta of 6.
        data.delta = at - press.last;
        press.last = at;
        if (!press.dragging && press.dragHandler &&
            std::hypot(at.x - press.start.x, at.y - press.start.y) >= dragThreshold)
          press.dragging = true;
        if (press.dragging) {
          if (auto* h = AsHandler(tree, press.dragHandler)) h->OnDrag(data);
        } else if (press.handler && press.handler == press.dragHandler) {
          // Sliders follow the pointer before the drag threshold too.
          if (auto* h = AsHandler(tree, press.handler)) h->OnDrag(data);
        }
        break;
      }
      case PointerEvent::Kind::Up: {
        auto it = presses_.find(event.button);
        if (it == presses_.end()) break;
        const Press press = it->second;
        // Copied and erased before any handler runs, because a handler may clear the map and
        // invalidate the iterator.
        presses_.erase(it);
        if (auto* h = AsHandler(tree, press.handler)) h->OnPointerUp(data);
        if (press.dragging) {
          if (auto* h = AsHandler(tree, press.dragHandler)) h->OnEndDrag(data);
          // A press that became a drag never ends in a click, even when released over the same
          // control.
          break;
        }
        // A click needs the release over the control that took the press.
        SceneTree::Hit hit = tree.HitTest(at);
        Component* under = hit.object ? HandlerFor(hit.object, false) : nullptr;
        if (under && under->Id() == press.handler) {
          auto* h = AsHandler(tree, press.handler);
          if (h && h->IsInteractable()) h->OnPointerClick(data);
        }
        break;
      }
    }
  }
}

}  // namespace engine
