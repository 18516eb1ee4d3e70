#pragma once
// An animator controller asset: parameters, clips and per-layer state
// machines, read from "Animators/<name>" (see docs/content-formats.md).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Registry.h"

namespace engine {

class Log;

enum class ParamType { Bool, Int, Float, Trigger };

struct ParamDef {
  std::string name;
  ParamType type = ParamType::Bool;
  float defaultValue = 0;
};

enum class ConditionOp { IsTrue, IsFalse, Equals, NotEquals, Greater, Less, Trigger };

struct Condition {
  int parameter = -1;
  ConditionOp op = ConditionOp::IsTrue;
  float value = 0;
};

struct Transition {
  int from = -1;  // -1: from any state
  int to = 0;
  bool onEnd = false;      // also needs the source clip to have played to its end
  bool toSelf = false;     // an any-state transition may restart the current state
  std::vector<Condition> conditions;
};

// What a track drives on its target object.
enum class TrackProperty { Position, Scale, Rotation, Size, Alpha, Color, Active };

struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
};

struct Track {
  std::string path;  // below the animated object; "" for the object itself
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // sorted by time
};

struct ClipEvent {
  float time = 0;
  std::string method;
  MethodArg arg;
};

struct Clip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // sorted by time
};

struct AnimState {
  std::string name;
  int clip = -1;  // none: the state holds still
  float speed = 1;
};

struct AnimLayer {
  std::string name;
  std::vector<AnimState> states;
  int defaultState = 0;
  std::vector<Transition> transitions;
};

struct AnimatorController {
  std::string resourcePath;
  std::vector<ParamDef> parameters;
  std::vector<Clip> clips;
  std::vector<AnimLayer> layers;

  int FindParameter(std::string_view name) const;
};

// Reads a controller; nullptr when the text is unusable. Smaller problems
// (an unknown parameter in a condition, a state naming no clip) are logged
// with the file and skipped.
std::unique_ptr<AnimatorController> ParseAnimatorController(const std::string& text, std::string_view file, Log& log);

}  // namespace engine
