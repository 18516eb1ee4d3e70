/*
 * Connects a component to the tree that owns it. Routines and delayed calls go to the tree's
 * scheduler under the component's id, and enabling goes to the tree's lifecycle code, so the
 * component must be attached to an object before it starts or stops any of these. Field work is
 * handed to the visitors over Describe, and both reading and copying end with FieldsSet.
 */
#include "engine/scene/Component.h"

#include <cassert>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"

namespace engine {

SceneObject& Component::Object() const {
  assert(object_ && "component used before it was attached to an object");
  return *object_;
}

SceneTree& Component::Tree() const { return Object().Tree(); }

std::string Component::TypeName() const {
  if (object_) {
    if (const TypeEntry* entry = Tree().Registry().FindFor(*this)) return entry->name;
  }
  return typeid(*this).name();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the tree is called, so hooks run from there see the new value and a repeated
  // call with it returns at once.
  enabled_ = enabled;
  // Without an object, or during destruction, only the flag changes and no lifecycle step is
  // requested.
  if (!object_ || destroying_) return;
  if (enabled)
    Tree().WakeAndEnable(*this);
  else
    Tree().Disable(*this);
}

void Component::Configure(Fields& fields) {
  ReadDescribedFields(*this, fields);
  FieldsSet();
}

void Component::RemapReferences(const ReferenceMap& map) { RemapDescribedFields(*this, map); }

void Component::TakeFieldsOf(const Component& original) {
  // The flag is not a described field, so it is copied here, directly rather than through
  // SetEnabled, which could start lifecycle steps.
  enabled_ = original.enabled_;
  CopyDescribedFields(original, *this);
  FieldsSet();
}

bool Component::IsActiveAndEnabled() const { return enabledDelivered_ && !destroying_; }

RoutineId Component::StartRoutine(std::string name, Routine routine) {
  return Tree().StartRoutine(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) { Tree().scheduler_.StopRoutines(id_, name, false); }
void Component::StopRoutine(RoutineId id) { Tree().scheduler_.StopRoutine(id); }
void Component::StopAllRoutines() { Tree().scheduler_.StopRoutines(id_, {}, true); }
bool Component::IsRoutineRunning(std::string_view name) const { return Tree().scheduler_.IsRoutineRunning(id_, name); }

CallId Component::CallAfter(float seconds, std::function<void()> fn, std::string name) {
  return Tree().scheduler_.AddCall(id_, seconds, std::move(fn), std::move(name));
}

CallId Component::InvokeAfter(std::string method, float seconds) {
  // The call keeps the id instead of this and looks the component up when it fires, so a component
  // that is gone by then is simply skipped.
  const ComponentId self = id_;
  SceneTree* tree = &Tree();
  // A separate copy is needed because method is moved into the lambda within the same argument
  // list, where the order of evaluation is not fixed.
  const std::string name = method;
  return Tree().scheduler_.AddCall(
      id_, seconds,
      [tree, self, method = std::move(method)] {
        Component* me = tree->FindComponentById(self);
        if (!me) return;
        if (auto error = tree->Registry().Call(*me, method, {}))
          tree->GetLog().Error("SCENE: delayed call on \"" + me->Object().Path() + "\": " + *error);
      },
      name);
}

void Component::CancelCalls(std::string_view name) { Tree().scheduler_.CancelCalls(id_, name, false); }
void Component::CancelCall(CallId id) { Tree().scheduler_.CancelCall(id); }
void Component::CancelAllCalls() { Tree().scheduler_.CancelCalls(id_, {}, true); }
bool Component::IsCallPending(std::string_view name) const { return Tree().scheduler_.IsCallPending(id_, name); }

}  // namespace engine
