/*
 * Builds an AnimatorController from XML text. ParseAnimatorController loads the document and hands
 * its root to a ControllerReader, which reads parameters, then clips, then layers. That order
 * matters, because states refer to clips and conditions to parameters by name, and both names are
 * turned into indices while the layers are read. Errors are logged with file and line and cost
 * only the element concerned, or are replaced by a fallback. Null comes back only for broken XML,
 * a missing root or a controller without a usable layer.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/log/Log.h"

namespace engine {

// The index found is also the parameter's place in the animator's values_, so the list must keep
// its order once an animator has been reset with it.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Holds views and references to the file name, log and text, not copies, so all three must outlive
// the reader.
class ControllerReader {
 public:
  ControllerReader(std::string_view file, Log& log, const std::string& text)
      : file_(file), log_(log), text_(text) {}

  void Error(pugi::xml_node node, const std::string& message) {
    log_.Error("ANIMATOR: [" + std::string(file_) + ":" + std::to_string(LineOf(node)) + "] " + message);
  }

  int LineOf(pugi::xml_node node) const {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, node.offset_debug()));
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + std::min(offset, text_.size()), '\n'));
  }

  // Reads up to maxCount numbers and fails if there are none or if anything but space is left
  // over. With maxCount 4, "1 0.5 0" gives count 3, while "1 x" and five numbers fail. Entries of
  // out past count keep their old values.
  bool Floats(pugi::xml_node node, const char* attr, float* out, int maxCount, int& count) {
    std::istringstream in(node.attribute(attr).as_string());
    count = 0;
    float v = 0;
    while (count < maxCount && in >> v) out[count++] = v;
    return count > 0 && (in.eof() || (in >> std::ws).eof());
  }

  std::unique_ptr<AnimatorController> Read(pugi::xml_node root) {
    auto controller = std::make_unique<AnimatorController>();
    controller->resourcePath = std::string(file_);
    // Parameters may stand anywhere under the root. Clips and layers are passed over here and read
    // below, and other element names are skipped without a log entry.
    for (pugi::xml_node node : root.children()) {
      const std::string_view kind = node.name();
      ParamType type;
      if (kind == "Bool") type = ParamType::Bool;
      else if (kind == "Int") type = ParamType::Int;
      else if (kind == "Float") type = ParamType::Float;
      else if (kind == "Trigger") type = ParamType::Trigger;
      else continue;
      const std::string name = node.attribute("name").as_string();
      // The first parameter of a name stays. Lookups go by name, so a second one could never be
      // reached.
      if (name.empty() || controller->FindParameter(name) >= 0) {
        Error(node, "parameter without a name or given twice: \"" + name + "\"");
        continue;
      }
      float value = 0;
      if (type == ParamType::Bool) value = node.attribute("default").as_bool(false) ? 1.0F : 0.0F;
      else if (type != ParamType::Trigger) value = node.attribute("default").as_float(0);
      controller->parameters.push_back({name, type, value});
    }
    for (pugi::xml_node node : root.children("Clip")) controller->clips.push_back(ReadClip(node));
    for (pugi::xml_node node : root.children("Layer")) {
      if (auto layer = ReadLayer(node, *controller)) controller->layers.push_back(std::move(*layer));
    }
    // A controller that is returned thus has at least one layer, and ReadLayer sees to it that
    // each has at least one state.
    if (controller->layers.empty()) {
      Error(root, "controller has no usable <Layer>");
      return nullptr;
    }
    return controller;
  }

 private:
  Clip ReadClip(pugi::xml_node node) {
    Clip clip;
    clip.name = node.attribute("name").as_string();
    // A negative length becomes 0; such a clip, if it does not loop, has ended as soon as it is
    // entered.
    clip.length = std::max(0.0F, node.attribute("length").as_float(0));
    clip.loop = node.attribute("loop").as_bool(false);
    for (pugi::xml_node t : node.children("Track")) {
      Track track;
      track.path = t.attribute("path").as_string();
      const std::string_view property = t.attribute("property").as_string();
      static const std::pair<std::string_view, TrackProperty> kProperties[] = {
          {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
          {"rotation", TrackProperty::Rotation}, {"size", TrackProperty::Size},
          {"alpha", TrackProperty::Alpha},       {"color", TrackProperty::Color},
          {"active", TrackProperty::Active}};
      bool known = false;
      for (const auto& [name, value] : kProperties)
        if (name == property) {
          track.property = value;
          known = true;
        }
      if (!known) {
        Error(t, "clip \"" + clip.name + "\": unknown track property \"" + std::string(property) + "\"");
        continue;
      }
      for (pugi::xml_node k : t.children("Key")) {
        Keyframe key;
        key.time = k.attribute("t").as_float(0);
        int count = 0;
        if (!Floats(k, "v", key.value, 4, count)) {
          Error(k, "clip \"" + clip.name + "\": key without a readable value v");
          continue;
        }
        // Short forms are filled up: the colour "1 0 0" becomes opaque red, and the scale "2"
        // becomes 2 in both directions.
        if (track.property == TrackProperty::Color && count == 3) key.value[3] = 1;
        if ((track.property == TrackProperty::Position || track.property == TrackProperty::Scale ||
             track.property == TrackProperty::Size) && count == 1)
          key.value[1] = key.value[0];
        track.keys.push_back(key);
      }
      // Interpolate walks the keys in time order. Keys of equal time keep their file order, which
      // allows a jump: between other keys, the first of the two holds up to that time and the
      // second takes over after it.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
      // A track without keys must not get through, as Interpolate reads the first key without
      // asking.
      if (!track.keys.empty()) clip.tracks.push_back(std::move(track));
    }
    for (pugi::xml_node e : node.children("Event")) {
      ClipEvent event;
      event.time = e.attribute("t").as_float(0);
      event.method = e.attribute("method").as_string();
      if (event.method.empty()) {
        Error(e, "clip \"" + clip.name + "\": event without a method");
        continue;
      }
      // One argument at most is kept: int is taken before float, and float before text.
      if (auto a = e.attribute("int")) event.arg = a.as_int();
      else if (auto f = e.attribute("float")) event.arg = f.as_float();
      else if (auto s = e.attribute("text")) event.arg = std::string(s.as_string());
      clip.events.push_back(std::move(event));
    }
    // FireEvents goes through this list in order, so sorting makes events within one frame fire by
    // time, and those of equal time as written in the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
  }

  // Reads all states before any transition, since a transition may name a state written after it.
  std::optional<AnimLayer> ReadLayer(pugi::xml_node node, const AnimatorController& controller) {
    AnimLayer layer;
    layer.name = node.attribute("name").as_string("Base Layer");
    for (pugi::xml_node s : node.children("State")) {
      AnimState state;
      state.name = s.attribute("name").as_string();
      state.speed = s.attribute("speed").as_float(1);
      const std::string clipName = s.attribute("clip").as_string();
      if (!clipName.empty()) {
        for (std::size_t i = 0; i < controller.clips.size(); ++i)
          if (controller.clips[i].name == clipName) state.clip = static_cast<int>(i);
        // The state is kept without a clip, so transitions that name it still work; it then counts
        // as ended from the start.
        if (state.clip < 0) Error(s, "state \"" + state.name + "\" names unknown clip \"" + clipName + "\"");
      }
      layer.states.push_back(std::move(state));
    }
    // An animator always stands in some state of each layer, so a layer with none cannot be used.
    if (layer.states.empty()) {
      Error(node, "layer \"" + layer.name + "\" has no states");
      return std::nullopt;
    }
    auto stateIndex = [&](std::string_view name) {
      for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
      return -1;
    };
    const std::string defaultName = node.attribute("default").as_string();
    if (!defaultName.empty()) {
      layer.defaultState = stateIndex(defaultName);
      if (layer.defaultState < 0) {
        Error(node, "layer \"" + layer.name + "\": unknown default state \"" + defaultName + "\"");
        // Falls back to the first state, which exists because empty layers were turned away above.
        layer.defaultState = 0;
      }
    }
    for (pugi::xml_node t : node.children("Transition")) {
      Transition transition;
      const std::string from = t.attribute("from").as_string("Any");
      const std::string to = t.attribute("to").as_string();
      // -1 marks a transition from any state, and leaving out "from" means the same. As stateIndex
      // also gives -1 for an unknown name, the check below has to look at the text as well.
      transition.from = from == "Any" ? -1 : stateIndex(from);
      transition.to = stateIndex(to);
      if ((from != "Any" && transition.from < 0) || transition.to < 0) {
        Error(t, "transition \"" + from + "\" -> \"" + to + "\" names an unknown state");
        continue;
      }
      transition.onEnd = t.attribute("onEnd").as_bool(false);
      transition.toSelf = t.attribute("toSelf").as_bool(false);
      bool usable = true;
      for (pugi::xml_node c : t.children("If")) {
        if (auto condition = ReadCondition(c, controller)) transition.conditions.push_back(*condition);
        else usable = false;
      }
      if (usable) layer.transitions.push_back(std::move(transition));
    }
    return layer;
  }

  // The first of the four attributes present, in the order listed, decides the kind. A bool
  // without "is" must be true. For numbers the first comparison found counts: int "mood" with
  // greater 2 passes at 3 but not at 2.
  std::optional<Condition> ReadCondition(pugi::xml_node c, const AnimatorController& controller) {
    Condition condition;
    for (const char* kind : {"bool", "int", "float", "trigger"}) {
      pugi::xml_attribute attr = c.attribute(kind);
      if (!attr) continue;
      condition.parameter = controller.FindParameter(attr.as_string());
      if (condition.parameter < 0) {
        Error(c, "condition names unknown parameter \"" + std::string(attr.as_string()) + "\"");
        return std::nullopt;
      }
      const std::string_view k = kind;
      if (k == "trigger") {
        condition.op = ConditionOp::Trigger;
      } else if (k == "bool") {
        condition.op = c.attribute("is").as_bool(true) ? ConditionOp::IsTrue : ConditionOp::IsFalse;
      } else if (auto a = c.attribute("equals")) {
        condition.op = ConditionOp::Equals;
        condition.value = a.as_float();
      } else if (auto b = c.attribute("notEquals")) {
        condition.op = ConditionOp::NotEquals;
        condition.value = b.as_float();
      } else if (auto g = c.attribute("greater")) {
        condition.op = ConditionOp::Greater;
        condition.value = g.as_float();
      } else if (auto l = c.attribute("less")) {
        condition.op = ConditionOp::Less;
        condition.value = l.as_float();
      } else {
        Error(c, "condition on \"" + std::string(attr.as_string()) + "\" has no comparison");
        return std::nullopt;
      }
      return condition;
    }
    Error(c, "condition names no parameter (bool, int, float or trigger)");
    return std::nullopt;
  }

  std::string_view file_;
  Log& log_;
  const std::string& text_;
};

}  // namespace

// The caller owns the result. file is used in messages and also kept as the controller's
// resourcePath.
std::unique_ptr<AnimatorController> ParseAnimatorController(const std::string& text, std::string_view file, Log& log) {
  pugi::xml_document doc;
  // load_buffer parses a copy of its own, so text stays unchanged and LineOf can count its
  // newlines.
  const auto result = doc.load_buffer(text.data(), text.size());
  if (!result) {
    log.Error("ANIMATOR: [" + std::string(file) + "] broken controller: " + result.description());
    return nullptr;
  }
  ControllerReader reader(file, log, text);
  const pugi::xml_node root = doc.child("AnimatorController");
  if (!root) {
    log.Error("ANIMATOR: [" + std::string(file) + "] controller has no <AnimatorController> root");
    return nullptr;
  }
  return reader.Read(root);
}

}  // namespace engine
