#pragma once
// Plays an animator controller on its object: parameters set by the game
// drive the transitions between states; each state's clip moves, scales,
// fades, colours and shows objects below the animated one, and its events
// call registered methods by name on the animated object's components.
//
// Like the engines it follows, an animator starts over from its default
// state and default parameters each time it is enabled.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
 public:
  const AnimatorController* controller = nullptr;
  float speed = 1;

  // Unknown parameter names (or kinds) are logged and ignored; getters give false / 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Whether the trigger is set and not yet taken by a transition.
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // For listeners and events in scene data, which pass one text.
  void SetTriggerByName(const std::string& name) { SetTrigger(name); }
  void ResetTriggerByName(const std::string& name) { ResetTrigger(name); }

  // Name of the current state of a layer ("" without a controller).
  std::string CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return CurrentStateName(layer) == state; }
  // Time in the current state's clip, in clip lengths (past 1 once a clip has ended).
  float NormalizedTime(int layer = 0) const;
  // Jumps to a state now.
  void Play(std::string_view state, int layer = 0);

  void Describe(FieldVisitor& f) override;
  void FieldsSet() override { Reset(); }
  void OnEnable() override;
  void Update() override;
  int IdleFrames(float deltaTime, int limit) const override;
  void SkipFrames(float deltaTime, int frames) override;

 private:
  struct LayerState {
    int state = 0;
    float time = 0;
    bool entered = false;  // events at time 0 of the state fired
  };
  // One frame's move of a layer's clock: from, to (wrapped) and whether it wrapped.
  struct Stride {
    float from = 0;
    float to = 0;
    bool wraps = false;
  };
  const Transition* ChooseTransition(std::size_t layer, const LayerState& state) const;
  static Stride NextStride(const Clip& clip, const AnimState& state, const LayerState& s, float dt);
  static bool EventInside(const ClipEvent& event, float from, float to, bool includeStart);
  static bool HasEvents(const Clip& clip, float from, float to, bool includeStart);
  // Whether sampling at time would switch an object below on or off.
  bool SwitchesObjects(const Clip& clip, float time) const;
  // Steps a copy of a layer through one frame if that frame is idle for it;
  // transitions are known not to fire when checkTransitions is false.
  bool IdleStep(std::size_t layer, LayerState& state, float dt, bool checkTransitions) const;
  bool ClipEnded(std::size_t layer, const LayerState& state) const;
  bool HoldsStill(std::size_t layer, const LayerState& state, float dt) const;
  int Parameter(std::string_view name, ParamType type, bool quietly = false) const;
  void Reset();
  void Enter(int layer, int state);
  bool Conditions(const Transition& transition, const LayerState& layer) const;
  // Fires events in (from, to] (and at 0 when entering); false if this animator is gone.
  bool FireEvents(const Clip& clip, float from, float to, bool includeStart);
  void Sample(const Clip& clip, float time);

  std::vector<float> values_;
  std::vector<LayerState> layers_;
};

}  // namespace engine
