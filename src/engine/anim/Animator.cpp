/*
 * Runs a layered state machine over keyframed clips. For each layer in order, Update lets
 * ChooseTransition move it to another state, NextStride work out the clock's move, FireEvents call
 * what lies inside that move, and Sample write the tracks to the scene objects. values_ and
 * layers_ run parallel to the controller's parameters and layers; Reset fills them, and the rest
 * indexes them by position. Events run code that may destroy, disable or redirect this animator,
 * so its state is looked up again after them. IdleFrames and SkipFrames share the stride code with
 * Update, so skipped frames end on the same clock.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VisibilityGroup.h"

namespace engine {

namespace {

std::string_view ParamTypeName(ParamType type) {
  switch (type) {
    case ParamType::Bool: return "bool";
    case ParamType::Int: return "int";
    case ParamType::Float: return "float";
    case ParamType::Trigger: return "trigger";
  }
  return "bool";
}

// Needs at least one key and keys sorted by time, which the controller reader provides. Outside
// the keys the first or last value holds. Between them it blends linearly: with 10 at time 1 and
// 20 at time 3, time 1.5 gives t = 0.25 and the value 12.5.
void Interpolate(const Track& track, float time, float out[4]) {
  const auto& keys = track.keys;
  if (time <= keys.front().time || keys.size() == 1) {
    std::copy(keys.front().value, keys.front().value + 4, out);
    return;
  }
  if (time >= keys.back().time) {
    std::copy(keys.back().value, keys.back().value + 4, out);
    return;
  }
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].time) continue;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    // With 0 at time 1 and 1 at time 2, time 1.9 still gives 0. Blending would pass the 0.5 that
    // Sample tests for already at 1.5 and switch the object early.
    if (track.property == TrackProperty::Active) {
      std::copy(a.value, a.value + 4, out);  // steps, no blending
      if (time >= b.time) std::copy(b.value, b.value + 4, out);
      return;
    }
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1;
    for (int k = 0; k < 4; ++k) out[k] = a.value[k] + (b.value[k] - a.value[k]) * t;
    return;
  }
}

}  // namespace

// Turns a name into an index into values_, or -1, on which setters do nothing and getters give
// their zero value. The kind must match too: asking for an int under a bool's name fails like an
// unknown name.
int Animator::Parameter(std::string_view name, ParamType type, bool quietly) const {
  if (!controller) {
    if (!quietly)
      Tree().GetLog().Warning("ANIMATOR: \"" + Object().Path() + "\" has no controller; parameter \"" +
                              std::string(name) + "\" ignored");
    return -1;
  }
  const int index = controller->FindParameter(name);
  if (index < 0 || controller->parameters[static_cast<std::size_t>(index)].type != type) {
    if (!quietly)
      Tree().GetLog().Warning("ANIMATOR: \"" + Object().Path() + "\": no " + std::string(ParamTypeName(type)) +
                              " parameter \"" + std::string(name) + "\" in " + controller->resourcePath);
    return -1;
  }
  // values_ stays empty until Reset has run with a controller, so an index the controller knows
  // can still be out of range here.
  if (static_cast<std::size_t>(index) >= values_.size()) return -1;
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, ParamType::Bool); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0F : 0.0F;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, ParamType::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
// All kinds share one float array, so an int is exact only up to 16,777,216 in size.
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, ParamType::Int); i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, ParamType::Int);
  return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, ParamType::Float); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, ParamType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}
// The value stays 1 until a transition that tests it is taken, or ResetTrigger or Reset clears it.
// Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParamType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParamType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
  const int i = Parameter(name, ParamType::Trigger);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
// Asks the controller alone, for a parameter of any kind and without logging, so it suits a check
// before a setter that would warn.
bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

std::string Animator::CurrentStateName(int layer) const {
  if (!controller || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return {};
  const AnimLayer& l = controller->layers[static_cast<std::size_t>(layer)];
  return l.states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)].name;
}

// A state without a clip, or with a clip of length 0, reports 1, which also avoids dividing by
// zero. Time 0.5 in a clip of length 2 gives 0.25.
float Animator::NormalizedTime(int layer) const {
  if (!controller || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0;
  const LayerState& s = layers_[static_cast<std::size_t>(layer)];
  const AnimState& state = controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s.state)];
  if (state.clip < 0) return 1;
  const float length = controller->clips[static_cast<std::size_t>(state.clip)].length;
  return length > 0 ? s.time / length : 1;
}

// Only resets the layer to the named state. The clip's events at time 0 and its first sample come
// with the layer's next turn in Update, unless a transition leads elsewhere first. An unknown
// state is logged and the layer stays where it is.
void Animator::Play(std::string_view stateName, int layer) {
  if (!controller || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return;
  const AnimLayer& l = controller->layers[static_cast<std::size_t>(layer)];
  for (std::size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].name == stateName) {
      Enter(layer, static_cast<int>(i));
      return;
    }
  Tree().GetLog().Warning("ANIMATOR: \"" + Object().Path() + "\": no state \"" + std::string(stateName) + "\"");
}

void Animator::Describe(FieldVisitor& f) {
  f.Field("controller", controller);
  f.Field("speed", speed);
}

// Rebuilds both arrays in the controller's order, since they are indexed by position. Triggers
// start unset whatever their default says, and each layer starts as not entered, so that events at
// time 0 of the default state fire.
void Animator::Reset() {
  values_.clear();
  layers_.clear();
  if (!controller) return;
  for (const ParamDef& p : controller->parameters) values_.push_back(p.type == ParamType::Trigger ? 0 : p.defaultValue);
  for (const AnimLayer& l : controller->layers) layers_.push_back({l.defaultState, 0, false});
}

void Animator::OnEnable() { Reset(); }

// The layer must be in range; callers check it. Clearing entered makes the next stride stay at
// time 0 and, inside Update, shows that an event has changed the state, even when it is the same
// state again.
void Animator::Enter(int layer, int state) {
  LayerState& s = layers_[static_cast<std::size_t>(layer)];
  s.state = state;
  s.time = 0;
  s.entered = false;
}

// All conditions must hold, and an empty list passes. Triggers are only read here, because a
// transition may be tested without being taken, as IdleStep does; Update clears them once one is
// chosen.
bool Animator::Conditions(const Transition& transition, const LayerState& layer) const {
  for (const Condition& c : transition.conditions) {
    const float v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.op) {
      case ConditionOp::IsTrue: if (v == 0) return false; break;
      case ConditionOp::IsFalse: if (v != 0) return false; break;
      case ConditionOp::Equals: if (v != c.value) return false; break;
      case ConditionOp::NotEquals: if (v == c.value) return false; break;
      case ConditionOp::Greater: if (!(v > c.value)) return false; break;
      case ConditionOp::Less: if (!(v < c.value)) return false; break;
      case ConditionOp::Trigger: if (v == 0) return false; break;
    }
  }
  (void)layer;
  return true;
}

bool Animator::EventInside(const ClipEvent& e, float from, float to, bool includeStart) {
  return (e.time > from && e.time <= to) || (includeStart && e.time <= 0 && from <= 0);
}

bool Animator::HasEvents(const Clip& clip, float from, float to, bool includeStart) {
  return std::any_of(clip.events.begin(), clip.events.end(),
                     [&](const ClipEvent& e) { return EventInside(e, from, to, includeStart); });
}

// Must skip the same targets and use the same 0.5 threshold as Sample; otherwise a frame could be
// called idle although sampling it switches an object.
bool Animator::SwitchesObjects(const Clip& clip, float time) const {
  const SceneObject& self = Object();
  for (const Track& track : clip.tracks) {
    if (track.property != TrackProperty::Active || track.path.empty()) continue;
    const SceneObject* target = self.Find(track.path);
    if (!target || target == &self) continue;
    float v[4];
    Interpolate(track, time, v);
    if ((v[0] >= 0.5F) != target->ActiveSelf()) return true;
  }
  return false;
}

// Returns false as soon as the object or this component is gone, or the animator is no longer
// active and enabled; the caller must then touch no member.
bool Animator::FireEvents(const Clip& clip, float from, float to, bool includeStart) {
  SceneTree& tree = Tree();
  const ComponentId self = Id();
  const ObjectId objectId = Object().Id();
  for (const ClipEvent& e : clip.events) {
    if (!EventInside(e, from, to, includeStart)) continue;
    // Looked up anew for each event, because the method called by the one before may have
    // destroyed the object.
    SceneObject* object = tree.FindById(objectId);
    if (!object) return false;
    if (tree.SendMessage(*object, e.method, e.arg) == 0)
      tree.GetLog().Error("ANIMATOR: [" + controller->resourcePath + "] event \"" + e.method + "\" of clip \"" +
                          clip.name + "\" has no receiver on \"" + object->Path() + "\"");
    // The lookup by id has to come first: IsActiveAndEnabled is a call on this component and is
    // only valid while it still exists.
    if (!tree.FindComponentById(self) || !IsActiveAndEnabled()) return false;
  }
  return true;
}

// Writes the tracks in list order, so a later track wins where two set the same value, such as
// alpha after colour. Tracks whose path finds no object are passed over.
void Animator::Sample(const Clip& clip, float time) {
  SceneObject& self = Object();
  for (const Track& track : clip.tracks) {
    SceneObject* target = track.path.empty() ? &self : self.Find(track.path);
    if (!target) continue;
    float v[4];
    Interpolate(track, time, v);
    RectTransform& r = target->Rect();
    switch (track.property) {
      case TrackProperty::Position: r.anchoredPosition = {v[0], v[1]}; break;
      case TrackProperty::Scale: r.localScale = {v[0], v[1]}; break;
      case TrackProperty::Rotation: r.rotation = v[0]; break;
      case TrackProperty::Size: r.sizeDelta = {v[0], v[1]}; break;
      case TrackProperty::Alpha: {
        // A group on the target takes the alpha for itself and the target's graphics keep theirs;
        // without one, each graphic on the target is faded.
        if (auto* group = target->GetComponent<VisibilityGroup>()) {
          group->alpha = v[0];
        } else {
          for (Graphic* g : target->GetComponents<Graphic>()) g->color.a = v[0];
        }
        break;
      }
      case TrackProperty::Color:
        for (Graphic* g : target->GetComponents<Graphic>()) g->color = {v[0], v[1], v[2], v[3]};
        break;
      case TrackProperty::Active:
        if (target != &self) target->SetActive(v[0] >= 0.5F);
        break;
    }
  }
}

// Returns the first transition that may fire, or null. It changes nothing, so idle checks can call
// it on a copied layer state.
const Transition* Animator::ChooseTransition(std::size_t li, const LayerState& s) const {
  const AnimLayer& layer = controller->layers[li];
  const AnimState& state = layer.states[static_cast<std::size_t>(s.state)];
  const Clip* clip = state.clip >= 0 ? &controller->clips[static_cast<std::size_t>(state.clip)] : nullptr;
  // A state without a clip counts as ended at once and a looping clip never does, so an onEnd
  // transition out of a loop does not fire.
  const bool ended = !clip || (!clip->loop && s.time >= clip->length);
  // Any-state transitions first, then the current state's own, in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Transition& t : layer.transitions) {
      if ((pass == 0) != (t.from < 0)) continue;
      if (t.from >= 0 && t.from != s.state) continue;
      // Without this an any-state transition whose conditions stay true would restart its own
      // target every frame.
      if (t.from < 0 && t.to == s.state && !t.toSelf) continue;
      if (t.onEnd && !ended) continue;
      if (!Conditions(t, s)) continue;
      return &t;
    }
  }
  return nullptr;
}

// The frame that enters a state covers no time: it goes from 0 to 0, so that the clip's start is
// shown and its first events fire. In a loop of length 2, time 1.9 plus 0.3 gives 2.2, which wraps
// to 0.2. Landing exactly on the length does not wrap yet.
Animator::Stride Animator::NextStride(const Clip& clip, const AnimState& state, const LayerState& s, float dt) {
  Stride stride;
  stride.from = s.time;
  const bool entering = !s.entered;
  float to = entering ? 0 : s.time + dt * state.speed;
  if (clip.loop && clip.length > 0 && to > clip.length) {
    stride.wraps = true;
    to = std::fmod(to, clip.length);
  } else if (!clip.loop) {
    // A clip that does not loop stops at its length. Taking the larger of length and from keeps a
    // clock that is already past the length from being pulled back.
    to = std::min(to, std::max(clip.length, stride.from));
  }
  stride.to = to;
  return stride;
}

void Animator::Update() {
  if (!controller) return;
  const float dt = Tree().Time().deltaTime * speed;
  const ComponentId self = Id();
  SceneTree& tree = Tree();
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    const AnimLayer& layer = controller->layers[li];
    if (const Transition* chosen = ChooseTransition(li, layers_[li])) {
      // Only the triggers the chosen transition tests are used up. This happens before the next
      // layer chooses, so a trigger taken by one layer is unset for those after it.
      for (const Condition& c : chosen->conditions)
        if (c.op == ConditionOp::Trigger) values_[static_cast<std::size_t>(c.parameter)] = 0;
      Enter(static_cast<int>(li), chosen->to);
    }
    LayerState& s = layers_[li];
    const AnimState& state = layer.states[static_cast<std::size_t>(s.state)];
    if (state.clip < 0) {
      s.entered = true;
      continue;
    }
    const Clip& clip = controller->clips[static_cast<std::size_t>(state.clip)];
    const bool entering = !s.entered;
    const int stateBefore = s.state;
    const Stride stride = NextStride(clip, state, s, dt);
    // Set before any event runs, so that a false value found afterwards can only come from Enter
    // or Reset called by an event.
    s.entered = true;
    if (stride.wraps) {
      // Events up to the end, then from the start of the next round.
      if (!FireEvents(clip, stride.from, clip.length, false)) return;
      // Starting from -1 brings an event at time 0 into the new round, which the open start of the
      // range would leave out.
      if (!FireEvents(clip, -1, stride.to, true)) return;
    } else {
      if (!FireEvents(clip, stride.from, stride.to, entering)) return;
    }
    if (!tree.FindComponentById(self)) return;
    if (li >= layers_.size()) return;
    // Fetched again because an event that disables and re-enables the animator makes Reset rebuild
    // layers_, after which the reference s is no longer valid.
    LayerState& after = layers_[li];
    if (after.state != stateBefore || !after.entered) continue;  // an event jumped elsewhere
    // The clock moves only after the events, so code they call still reads the time before this
    // frame.
    after.time = stride.to;
    Sample(clip, std::min(after.time, clip.length));
  }
}

// ---------------------------------------------------------------- idle frames
//
// A frame is idle for an animator when, in every layer, no transition fires,
// no state is entered, no event falls inside the frame's stride and no
// `active` track would switch its object: all the frame does is move the
// clock and sample position, scale, size, rotation, alpha and colour, which
// the next sample overwrites. Such frames are replayed by stepping the clocks
// as Update does and sampling once at the end.

bool Animator::ClipEnded(std::size_t li, const LayerState& s) const {
  // Has to agree with the test for ended in ChooseTransition, because IdleFrames uses it to decide
  // when transitions must be asked again.
  const AnimState& state = controller->layers[li].states[static_cast<std::size_t>(s.state)];
  if (state.clip < 0) return true;
  const Clip& clip = controller->clips[static_cast<std::size_t>(state.clip)];
  return !clip.loop && s.time >= clip.length;
}

bool Animator::IdleStep(std::size_t li, LayerState& s, float dt, bool checkTransitions) const {
  // A state not yet entered is never idle: its next frame fires the events at time 0 and shows the
  // clip's start.
  if (!s.entered || (checkTransitions && ChooseTransition(li, s))) return false;
  const AnimState& state = controller->layers[li].states[static_cast<std::size_t>(s.state)];
  if (state.clip < 0) return true;
  const Clip& clip = controller->clips[static_cast<std::size_t>(state.clip)];
  const Stride stride = NextStride(clip, state, s, dt);
  const bool fires = stride.wraps ? HasEvents(clip, stride.from, clip.length, false) || HasEvents(clip, -1, stride.to, true)
                                  : HasEvents(clip, stride.from, stride.to, false);
  if (fires || SwitchesObjects(clip, std::min(stride.to, clip.length))) return false;
  // Moved only after every check has passed, so a refused frame leaves the clock where it was.
  s.time = stride.to;
  return true;
}

bool Animator::HoldsStill(std::size_t li, const LayerState& s, float dt) const {
  // Parameters stay as they are over idle frames, and so do the transitions
  // that can fire, but for those waiting for a clip's end. Without a clip, at
  // the end of one that does not loop, or in a loop with nothing in it that
  // fires or switches objects, nothing else changes either: from here, one
  // idle frame means all are.
  const AnimState& state = controller->layers[li].states[static_cast<std::size_t>(s.state)];
  if (state.clip < 0) return true;
  const Clip& clip = controller->clips[static_cast<std::size_t>(state.clip)];
  // An event or an active track comes round again with each turn of a loop, so a loop with either
  // has to be checked frame by frame.
  if (clip.loop) return clip.events.empty() && std::none_of(clip.tracks.begin(), clip.tracks.end(), [](const Track& t) {
                          return t.property == TrackProperty::Active;
                        });
  // Being at the end is not enough: with a negative speed the clock would run back from it, so the
  // next stride must also leave the time unchanged.
  return s.time >= clip.length && NextStride(clip, state, s, dt).to == s.time;
}

// Counts how many coming frames, up to limit, are idle for every layer, working on copies. With
// steps of 0.1 from time 0 and an event at 0.35, three frames are idle and the fourth, from 0.3 to
// 0.4, is not. Without a controller all of them are.
int Animator::IdleFrames(float deltaTime, int limit) const {
  if (!controller) return limit;
  const float dt = deltaTime * speed;
  int idle = limit;
  for (std::size_t li = 0; li < layers_.size() && idle > 0; ++li) {
    LayerState s = layers_[li];
    int frames = 0;
    // With the parameters as they are, which transition fires depends only on
    // whether the clip has ended: ask again only when that changes.
    int endedBefore = -1;
    while (frames < idle) {
      // Still before the step, not after it: the step that ends a clip lets
      // a transition waiting for the end fire in the frame after it.
      const bool still = HoldsStill(li, s, dt);
      const int ended = ClipEnded(li, s) ? 1 : 0;
      if (!IdleStep(li, s, dt, ended != endedBefore)) break;
      endedBefore = ended;
      ++frames;
      if (still) frames = idle;
    }
    // The next layer is tested only this far, so the result is that of the layer that stops being
    // idle first.
    idle = frames;
  }
  return idle;
}

// frames must not exceed what IdleFrames gave for the same deltaTime and unchanged parameters,
// since no event is fired and no transition tried here.
void Animator::SkipFrames(float deltaTime, int frames) {
  if (!controller || frames <= 0) return;
  const float dt = deltaTime * speed;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    LayerState& s = layers_[li];
    const AnimState& state = controller->layers[li].states[static_cast<std::size_t>(s.state)];
    if (state.clip < 0) continue;
    const Clip& clip = controller->clips[static_cast<std::size_t>(state.clip)];
    // IdleFrames has checked these frames; only the clock moves, step by step
    // as Update moves it, until it stands (at the end of a clip that does not loop).
    for (int frame = 0; frame < frames; ++frame) {
      // Repeated adding keeps the rounding of Update; a single step of frames times dt could end
      // on a slightly different time.
      const float to = NextStride(clip, state, s, dt).to;
      if (to == s.time) break;
      s.time = to;
    }
    Sample(clip, std::min(s.time, clip.length));
  }
}

}  // namespace engine
