#include "engine/anim/Animator.h"

#include <algorithm>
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
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParamType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParamType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

std::string Animator::CurrentStateName(int layer) const {
  if (!controller || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return {};
  const AnimLayer& l = controller->layers[static_cast<std::size_t>(layer)];
  return l.states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)].name;
}

float Animator::NormalizedTime(int layer) const {
  if (!controller || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0;
  const LayerState& s = layers_[static_cast<std::size_t>(layer)];
  const AnimState& state = controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s.state)];
  if (state.clip < 0) return 1;
  const float length = controller->clips[static_cast<std::size_t>(state.clip)].length;
  return length > 0 ? s.time / length : 1;
}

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

void Animator::Reset() {
  values_.clear();
  layers_.clear();
  if (!controller) return;
  for (const ParamDef& p : controller->parameters) values_.push_back(p.type == ParamType::Trigger ? 0 : p.defaultValue);
  for (const AnimLayer& l : controller->layers) layers_.push_back({l.defaultState, 0, false});
}

void Animator::OnEnable() { Reset(); }

void Animator::Enter(int layer, int state) {
  LayerState& s = layers_[static_cast<std::size_t>(layer)];
  s.state = state;
  s.time = 0;
  s.entered = false;
}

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

bool Animator::FireEvents(const Clip& clip, float from, float to, bool includeStart) {
  SceneTree& tree = Tree();
  const ComponentId self = Id();
  const ObjectId objectId = Object().Id();
  for (const ClipEvent& e : clip.events) {
    const bool inside = (e.time > from && e.time <= to) || (includeStart && e.time <= 0 && from <= 0);
    if (!inside) continue;
    SceneObject* object = tree.FindById(objectId);
    if (!object) return false;
    if (tree.SendMessage(*object, e.method, e.arg) == 0)
      tree.GetLog().Error("ANIMATOR: [" + controller->resourcePath + "] event \"" + e.method + "\" of clip \"" +
                          clip.name + "\" has no receiver on \"" + object->Path() + "\"");
    if (!tree.FindComponentById(self) || !IsActiveAndEnabled()) return false;
  }
  return true;
}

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

void Animator::Update() {
  if (!controller) return;
  const float dt = Tree().Time().deltaTime * speed;
  const ComponentId self = Id();
  SceneTree& tree = Tree();
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    const AnimLayer& layer = controller->layers[li];
    {
      LayerState& s = layers_[li];
      const AnimState& state = layer.states[static_cast<std::size_t>(s.state)];
      const Clip* clip = state.clip >= 0 ? &controller->clips[static_cast<std::size_t>(state.clip)] : nullptr;
      const bool ended = !clip || (!clip->loop && s.time >= clip->length);
      // Any-state transitions first, then the current state's own, in file order.
      const Transition* chosen = nullptr;
      for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const Transition& t : layer.transitions) {
          if ((pass == 0) != (t.from < 0)) continue;
          if (t.from >= 0 && t.from != s.state) continue;
          if (t.from < 0 && t.to == s.state && !t.toSelf) continue;
          if (t.onEnd && !ended) continue;
          if (!Conditions(t, s)) continue;
          chosen = &t;
          break;
        }
      }
      if (chosen) {
        for (const Condition& c : chosen->conditions)
          if (c.op == ConditionOp::Trigger) values_[static_cast<std::size_t>(c.parameter)] = 0;
        Enter(static_cast<int>(li), chosen->to);
      }
    }
    LayerState& s = layers_[li];
    const AnimState& state = layer.states[static_cast<std::size_t>(s.state)];
    if (state.clip < 0) {
      s.entered = true;
      continue;
    }
    const Clip& clip = controller->clips[static_cast<std::size_t>(state.clip)];
    const bool entering = !s.entered;
    const float from = s.time;
    const int stateBefore = s.state;
    float to = entering ? 0 : s.time + dt * state.speed;
    s.entered = true;
    if (clip.loop && clip.length > 0 && to > clip.length) {
      // Events up to the end, then from the start of the next round.
      if (!FireEvents(clip, from, clip.length, false)) return;
      to = std::fmod(to, clip.length);
      if (!FireEvents(clip, -1, to, true)) return;
    } else {
      if (!clip.loop) to = std::min(to, std::max(clip.length, from));
      if (!FireEvents(clip, from, to, entering)) return;
    }
    if (!tree.FindComponentById(self)) return;
    if (li >= layers_.size()) return;
    LayerState& after = layers_[li];
    if (after.state != stateBefore || !after.entered) continue;  // an event jumped elsewhere
    after.time = to;
    Sample(clip, std::min(after.time, clip.length));
  }
}

}  // namespace engine
