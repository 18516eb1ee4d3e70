/*
 * Turns script words into values and looks up what a line refers to, for the rules that the other
 * files register. The checks return a message when a word is unfit and nothing when it is fine,
 * and need no running scene. The lookups work on the context instead: they fail the line
 * themselves and return null or nothing, so a caller only has to stop. Scene words and component
 * types each go through one shared reading, so a check, a comparison and a failure message agree.
 */
#include "engine/script/LineHelpers.h"

#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"
#include "platform/text/Numbers.h"

namespace engine::script {

namespace {

// Whether the component's registered type, or a base it names, is typeName.
bool IsOfType(const ComponentRegistry& registry, const Component& component, const std::string& typeName) {
  // Starts at the component's own entry and follows base names upwards. A component with no entry
  // has no known bases, so only its own type name can match.
  const TypeEntry* entry = registry.FindFor(component);
  if (!entry) return component.TypeName() == typeName;
  // The limit also ends the walk if base names form a circle. It covers the type itself and up to
  // 15 bases.
  for (int depth = 0; entry && depth < 16; ++depth) {  // the same depth the registry allows for bases
    if (entry->name == typeName) return true;
    entry = entry->baseName.empty() ? nullptr : registry.Find(entry->baseName);
  }
  return false;
}

}  // namespace

// The strings and functions are taken by value and moved into the rule, which then owns them.
LineRule Rule(std::string key, int minWords, int maxWords, std::string usage, RunStep run, ParseCheck check) {
  return {std::move(key), minWords, maxWords, std::move(usage), std::move(run), std::move(check)};
}

// Uses the preference store's number format, so floats read the same in component failures as in
// preference ones.
std::string FloatText(float value) { return PreferenceText(value); }

std::optional<double> Number(const std::string& word) { return platform::ParseDouble(word); }

std::optional<std::string> CheckFrameCount(const std::string& word) {
  // Parsed as a double so that "2.5" can be recognised and refused: its floor is 2. NaN is refused
  // by the same test, as it never equals itself, and infinity by the upper limit.
  const auto n = Number(word);
  if (!n || *n < 0 || std::floor(*n) != *n || *n > kMaxFrames)
    return Quote(word) + " is not a whole number of frames from 0 to " + std::to_string(kMaxFrames);
  return std::nullopt;
}

std::optional<std::string> CheckSeconds(const std::string& word, const std::string& what) {
  const auto n = Number(word);
  // Only this message uses the caller's word for the unit; the one for the upper limit always
  // speaks of seconds.
  if (!n || *n < 0) return Quote(word) + " is not a number of " + what;
  if (*n > kMaxSeconds)
    return Quote(word) + " is not a number of seconds from 0 to " + std::to_string(kMaxSeconds) + " (" +
           std::to_string(kMaxFrames) + " frames at 1/" + std::to_string(kDefaultFramesPerSecond) + " s)";
  return std::nullopt;
}

std::optional<std::string> CheckTrueFalse(const std::string& word) {
  if (word != "true" && word != "false") return "expected true or false";
  return std::nullopt;
}

namespace {

// The build index of a "#N" scene word; nothing for a name.
std::optional<int> BuildIndexWord(const std::string& word) {
  // "#2" gives 2. A lone "#" is too short and "#-1" is negative, so both give nothing, the same
  // answer as for a plain name.
  if (word.size() < 2 || word.front() != '#') return std::nullopt;
  const auto index = platform::ParseInt32(std::string_view(word).substr(1));
  if (!index || *index < 0) return std::nullopt;
  return static_cast<int>(*index);
}

}  // namespace

std::optional<std::string> CheckSceneWord(const std::string& word) {
  // A leading # always announces an index, so a word like "#Menu" is refused rather than tried as
  // a scene name.
  if (word.starts_with('#') && !BuildIndexWord(word))
    return "expected a build index of 0 or more after #, given " + Quote(word);
  return std::nullopt;
}

bool IsActiveScene(const SceneTree& tree, const std::string& word) {
  // A valid index is compared only with the build index; any other word has to equal the scene's
  // name exactly.
  if (const auto index = BuildIndexWord(word)) return tree.ActiveScene().buildIndex == *index;
  return tree.ActiveScene().name == word;
}

std::string ActualScene(const SceneTree& tree, const std::string& word) {
  std::string actual = "actual " + Quote(tree.ActiveScene().name);
  if (BuildIndexWord(word)) actual += " at build index " + std::to_string(tree.ActiveScene().buildIndex);
  return actual;
}

// Rounds up, so a wait is not cut short: 0.51 s at 1/60 s is 30.6 steps and becomes 31 frames. A
// word that is not a number counts as 0 seconds.
std::optional<int> FramesFor(Context& c, const Line& line, const std::string& secondsWord) {
  const double seconds = Number(secondsWord).value_or(0);
  // The small allowance keeps 0.5 s at 1/60 s at 30 frames despite rounding.
  const double frames = std::ceil(seconds / static_cast<double>(c.step) - 1e-6);
  if (!(frames <= kMaxFrames)) {  // also a step of 0, which gives no finite count
    c.Fail(line, secondsWord + " s at a step of " + std::to_string(c.step) + " s is more than " +
                     std::to_string(kMaxFrames) + " frames");
    return std::nullopt;
  }
  // The limit was tested first, so the cast stays in range. A negative count becomes 0.
  return frames < 0 ? 0 : static_cast<int>(frames);
}

// Fails the line itself when nothing is found, so callers just return on null and must not report
// it again.
SceneObject* Need(Context& c, const Line& line, const std::string& path) {
  SceneObject* object = c.tree.Find(path);
  if (!object) c.Fail(line, "no object at " + Quote(path));
  return object;
}

// Returns the first component, in the object's order, whose type or base has the name. The pointer
// is borrowed; the object keeps ownership.
Component* NeedComponentNamed(Context& c, const Line& line, SceneObject& object, const std::string& typeName) {
  const ComponentRegistry& registry = c.tree.Registry();
  std::string has;
  for (const auto& component : object.Components()) {
    if (IsOfType(registry, *component, typeName)) return component.get();
    // The names passed over are gathered during the search, so a miss can list what the object
    // does have.
    has += (has.empty() ? "" : ", ") + component->TypeName();
  }
  c.Fail(line, Quote(object.Path()) + " has no component " + Quote(typeName) +
                   (has.empty() ? " (it has none)" : " (it has " + has + ")"));
  return nullptr;
}

}  // namespace engine::script
