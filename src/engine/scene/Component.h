#pragma once
// Components: the behaviour attached to scene objects. Lifecycle, in order:
//
//   Awake        once, when the object is first active in the hierarchy
//   OnEnable     each time the component becomes enabled and active
//   Start        once, before the component's first Update
//   Update       every frame while enabled and active
//   LateUpdate   every frame, after all Updates, routines and animators
//   OnDisable    each time it stops being enabled and active (also before destruction)
//   OnDestroy    once, when destroyed (only if Awake ran)
//
// Components copy their data fields when an object is instantiated; derive
// through ComponentOf<Self, Base> so that copying comes for free.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Ids.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneObject;
class SceneTree;
class Fields;
class DrawContext;
struct GroupState;

// Old identity -> new identity, for references inside an instantiated copy.
using ReferenceMap = std::unordered_map<std::uint64_t, std::uint64_t>;

class Component {
 public:
  Component() = default;
  // A copy takes the data, never the identity or the lifecycle state.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  ComponentId Id() const { return id_; }
  SceneObject& Object() const;
  SceneTree& Tree() const;
  // The registered type name, or the C++ name when the type is not registered.
  std::string TypeName() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // --- lifecycle hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // --- data and copying ---
  // Reads the component's fields from scene data; unknown fields are reported by the loader.
  virtual void Configure(Fields& /*fields*/) {}
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After instantiation: references into the copied subtree move to the copies.
  virtual void RemapReferences(const ReferenceMap& /*map*/) {}

  // --- drawing and pointer hits (UI graphics override these) ---
  virtual void Draw(DrawContext& /*context*/) {}
  virtual bool IsRaycastTarget() const { return false; }
  // Visibility groups fold their opacity and input switches into the state below them.
  virtual void ModifyGroup(GroupState& /*state*/) const {}
  // Layout groups place their children here, once per frame, parents first.
  virtual void Layout() {}

  // --- routines ---
  // Starts a routine under a name (stop it with StopRoutine(name)). Returns 0,
  // with a log line, when the object is inactive.
  RoutineId StartRoutine(std::string name, Routine routine);
  RoutineId StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // --- delayed calls ---
  // Calls fn after seconds of game time, unless cancelled or this component is destroyed.
  CallId CallAfter(float seconds, std::function<void()> fn, std::string name = {});
  // Calls a registered method of this component by name after seconds.
  CallId InvokeAfter(std::string method, float seconds);
  void CancelCalls(std::string_view name);
  void CancelCall(CallId id);
  void CancelAllCalls();
  bool IsCallPending(std::string_view name) const;

 private:
  friend class SceneTree;
  friend class SceneObject;
  friend class SceneBuilder;
  friend class CanvasWalker;
  ComponentId id_ = 0;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledDelivered_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroying_ = false;
};

template <typename Self, typename Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

}  // namespace engine
