#pragma once
// What the rows of the built-in line table share: making a row, finding
// what a line names (failing the line with what was missing), reading its
// words, and the caps on frame counts.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptDriver.h"
#include "engine/script/ScriptWords.h"

namespace engine::script {

// The most frames one line may run. Seconds are capped at parse time to the
// same count at the default step; a finer step meets the cap when the line runs.
inline constexpr int kMaxFrames = 10'000'000;
inline constexpr int kDefaultFramesPerSecond = 60;
inline constexpr int kMaxSeconds = kMaxFrames / kDefaultFramesPerSecond;

// The reference screen that tap-at points are on.
inline constexpr float kScreenWidth = 540;
inline constexpr float kScreenHeight = 960;

using RunStep = std::function<void(Context&, const Line&)>;
using ParseCheck = std::function<std::optional<std::string>(const Line&)>;

LineRule Rule(std::string key, int minWords, int maxWords, std::string usage, RunStep run,
              ParseCheck check = nullptr);

inline std::string Quote(std::string_view text) { return QuoteText(text); }
inline const char* BoolText(bool value) { return value ? "true" : "false"; }
// The shortest text that reads back as the same float.
std::string FloatText(float value);

// --- parse-time checks of single words ---
std::optional<double> Number(const std::string& word);
// Frames from 0 to kMaxFrames.
std::optional<std::string> CheckFrameCount(const std::string& word);
// Seconds from 0 to kMaxSeconds; `what` names the kind for the message ("0 or more", "seconds").
std::optional<std::string> CheckSeconds(const std::string& word, const std::string& what);
std::optional<std::string> CheckTrueFalse(const std::string& word);
// A scene word: a name, or "#N" for the scene at build index N.
std::optional<std::string> CheckSceneWord(const std::string& word);

// --- at run time ---
// Whole frames for that much game time (rounded up); nothing when it is
// more than kMaxFrames, with the line failed saying so.
std::optional<int> FramesFor(Context& c, const Line& line, const std::string& secondsWord);

// Whether the active scene is the one the scene word names.
bool IsActiveScene(const SceneTree& tree, const std::string& word);
// The active scene for a failure: "actual "Loading"", with its build index for a "#N" word.
std::string ActualScene(const SceneTree& tree, const std::string& word);

// The object at path, or nullptr with the line failed ("no object at ...").
SceneObject* Need(Context& c, const Line& line, const std::string& path);

// The first component of type T on the object at path, or nullptr with the
// line failed naming what was missing.
template <typename T>
T* NeedComponent(Context& c, const Line& line, const std::string& path, const std::string& typeName) {
  SceneObject* object = Need(c, line, path);
  if (!object) return nullptr;
  T* component = object->GetComponent<T>();
  if (!component) c.Fail(line, Quote(path) + " has no " + typeName);
  return component;
}

// The first component of the object registered under typeName (or derived
// from such a type), or nullptr with the line failed listing what it has.
Component* NeedComponentNamed(Context& c, const Line& line, SceneObject& object, const std::string& typeName);

}  // namespace engine::script
