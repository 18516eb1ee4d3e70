// Lines that act as the player or the game would: tap, tap-at, press, key
// and call.

#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/BuiltinLines.h"
#include "engine/script/LineHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerDispatch.h"
#include "platform/text/Numbers.h"

namespace engine::script {

namespace {

// A press and a release at one point in one frame, the way the window
// backend hands a quick tap to the tree; then that frame runs.
void TapAt(Context& c, Vec2 at) {
  c.tree.PushInput(PointerEvent{PointerEvent::Kind::Down, at.x, at.y, 0});
  c.tree.PushInput(PointerEvent{PointerEvent::Kind::Up, at.x, at.y, 0});
  c.RunFrames(1);
}

std::optional<std::string> CheckScreenPoint(const Line& line) {
  const auto x = platform::ParseFloat(line.words[0]);
  const auto y = platform::ParseFloat(line.words[1]);
  if (!x || !y || *x < 0 || *x > kScreenWidth || *y < 0 || *y > kScreenHeight)
    return "expected a point of the reference screen, X from 0 to " + std::to_string(static_cast<int>(kScreenWidth)) +
           " and Y from 0 to " + std::to_string(static_cast<int>(kScreenHeight));
  return std::nullopt;
}

// The registered methods of the component's type and its bases, for a failure message.
std::string MethodNames(const ComponentRegistry& registry, const Component& component) {
  std::string names;
  const TypeEntry* entry = registry.FindFor(component);
  for (int depth = 0; entry && depth < 16; ++depth) {
    for (const auto& [name, method] : entry->methods) names += (names.empty() ? "" : ", ") + name;
    entry = entry->baseName.empty() ? nullptr : registry.Find(entry->baseName);
  }
  return names.empty() ? "none" : names;
}

// The argument of a call line in the kind the method takes; nothing (the line failed) when the word does not fit.
std::optional<MethodArg> CallArgument(Context& c, const Line& line, const std::string& described, ArgKind kind) {
  const bool given = line.words.size() > 3;
  if (!given) return MethodArg{};  // the registry says so if the method wants one
  const std::string& word = line.words[3];
  const std::string wanted = described + " takes " + std::string(ArgKindName(kind));
  switch (kind) {
    case ArgKind::None:
      c.Fail(line, wanted + ", given " + Quote(word));
      return std::nullopt;
    case ArgKind::Int:
      if (auto value = platform::ParseInt32(word)) return MethodArg{*value};
      break;
    case ArgKind::Float:
      if (auto value = platform::ParseFloat(word)) return MethodArg{*value};
      break;
    case ArgKind::Text:
      return MethodArg{word};
    case ArgKind::Object:
      if (SceneObject* object = c.tree.Find(word)) return MethodArg{ObjectArgument{object->Id()}};
      c.Fail(line, wanted + "; no object at " + Quote(word));
      return std::nullopt;
  }
  c.Fail(line, wanted + "; " + Quote(word) + " is not one");
  return std::nullopt;
}

void Call(Context& c, const Line& line) {
  SceneObject* object = Need(c, line, line.words[0]);
  if (!object) return;
  Component* component = NeedComponentNamed(c, line, *object, line.words[1]);
  if (!component) return;
  const std::string& method = line.words[2];
  const ComponentRegistry& registry = c.tree.Registry();
  const std::string described = component->TypeName() + "." + method + " on " + Quote(object->Path());
  const MethodEntry* entry = registry.FindMethod(*component, method);
  if (!entry) {
    c.Fail(line, component->TypeName() + " on " + Quote(object->Path()) + " has no method " + Quote(method) +
                     " (it has " + MethodNames(registry, *component) + ")");
    return;
  }
  const auto argument = CallArgument(c, line, described, entry->kind);
  if (!argument) return;
  if (auto problem = registry.Call(*component, method, *argument)) c.Fail(line, *problem);
}

}  // namespace

void AddInputLines(ScriptDriver& driver) {
  driver.AddLine(Rule("tap", 1, 1, "tap PATH", [](Context& c, const Line& line) {
    SceneObject* object = Need(c, line, line.words[0]);
    if (!object) return;
    if (auto reason = WhyNotTappable(c.tree, *object)) {
      c.Fail(line, "tap refused: " + *reason);
      return;
    }
    TapAt(c, object->WorldCenter());
  }));
  // Unlike tap, nothing is refused: whatever a finger at that point would reach (or miss) is what happens.
  driver.AddLine(Rule(
      "tap-at", 2, 2, "tap-at X Y",
      [](Context& c, const Line& line) {
        TapAt(c, {*platform::ParseFloat(line.words[0]), *platform::ParseFloat(line.words[1])});
      },
      CheckScreenPoint));
  driver.AddLine(Rule("press", 1, 1, "press PATH", [](Context& c, const Line& line) {
    SceneObject* object = Need(c, line, line.words[0]);
    if (!object) return;
    auto* button = object->GetComponent<Button>();
    if (!button) {
      c.Fail(line, Quote(line.words[0]) + " has no button");
      return;
    }
    button->Press();
  }));
  // Typing as the player would: the field takes the focus, then the text
  // arrives as the window's text input does and one frame runs.
  driver.AddLine(Rule("type", 2, 2, "type PATH \"TEXT\"", [](Context& c, const Line& line) {
    auto* field = NeedComponent<InputField>(c, line, line.words[0], "InputField");
    if (!field) return;
    if (!field->IsInteractable()) {
      c.Fail(line, Quote(line.words[0]) + " is not interactable");
      return;
    }
    field->Focus();
    c.tree.PushInput(TextInputEvent{line.words[1]});
    c.RunFrames(1);
  }));
  driver.AddLine(Rule(
      "key", 1, 1, "key NAME",
      [](Context& c, const Line& line) {
        const int code = KeyCodeFromName(line.words[0]);
        c.tree.PushInput(KeyEvent{code, line.words[0], true});
        c.RunFrames(1);
        c.tree.PushInput(KeyEvent{code, line.words[0], false});
        c.RunFrames(1);
      },
      [](const Line& line) -> std::optional<std::string> {
        if (KeyCodeFromName(line.words[0]) < 0) return "unknown key " + Quote(line.words[0]);
        return std::nullopt;
      }));
  driver.AddLine(Rule("call", 3, 4, "call PATH COMPONENT METHOD [ARG]", Call));
}

}  // namespace engine::script
