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
// A component lists its scene-set fields once in Describe (FieldVisitor.h);
// that list reads it from scene files, copies it on instantiation (runtime
// state starts fresh in the copy) and moves its references into copies.
// Derive through ComponentOf<Self, Base>, which makes the copy.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/scene/Ids.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneObject;
class SceneTree;
class Fields;
class FieldVisitor;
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
  // The scene-set fields, each once; a subclass describes its base's first.
  virtual void Describe(FieldVisitor& /*fields*/) {}
  // After the described fields were read from scene data or copied from an
  // original: runtime state that follows from them starts here.
  virtual void FieldsSet() {}
  // Reads the described fields from scene data, then FieldsSet(); unknown
  // fields are reported by the loader. A component that keeps its fields
  // outside the description reads them here itself (and then copies them in
  // its copy constructor and remaps them in RemapReferences).
  virtual void Configure(Fields& fields);
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After instantiation: references into the copied subtree move to the copies.
  virtual void RemapReferences(const ReferenceMap& map);

  // --- skipping idle frames (headless runs; see docs/engine.md) ---
  // How many of the next frames (of deltaTime seconds each) this component's
  // Update and LateUpdate would do nothing in but advance time-driven state of
  // its own that SkipFrames can replay exactly, at most limit. A component
  // with neither hook is always idle; any other is busy unless it says better.
  virtual int IdleFrames(float /*deltaTime*/, int limit) const { return HasFrameWork() ? 0 : limit; }
  // Replays those frames, leaving the component and what it drives as the
  // last of them would have left it.
  virtual void SkipFrames(float /*deltaTime*/, int /*frames*/) {}
  // Whether the type has an Update or LateUpdate, or a Layout, of its own:
  // the frame walks only those (an inherited hook does nothing).
  virtual bool HasFrameWork() const { return true; }
  virtual bool HasLayoutWork() const { return true; }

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

 protected:
  // The described fields and the enabled flag of original, then FieldsSet().
  void TakeFieldsOf(const Component& original);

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
    if constexpr (kDescribed) {
      // A new component with the described fields: nothing of the original's run comes along.
      auto copy = std::make_unique<Self>();
      copy->TakeFieldsOf(*this);
      return copy;
    } else {
      return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
  }
  bool HasFrameWork() const override { return kFrameWork; }
  bool HasLayoutWork() const override { return kLayoutWork; }

 private:
  // Seen in the member pointers' types: a hook inherited from Component is Component's.
  static constexpr bool kDescribed =
      !std::is_same_v<decltype(&Self::Describe), void (Component::*)(FieldVisitor&)>;
  static constexpr bool kFrameWork = !std::is_same_v<decltype(&Self::Update), void (Component::*)()> ||
                                     !std::is_same_v<decltype(&Self::LateUpdate), void (Component::*)()>;
  static constexpr bool kLayoutWork = !std::is_same_v<decltype(&Self::Layout), void (Component::*)()>;
};

}  // namespace engine
