// Expectations about objects, the store, the log and the scene. Each failed
// one says what it found instead.

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/BuiltinLines.h"
#include "engine/script/LineHelpers.h"
#include "engine/ui/Text.h"

namespace engine::script {

namespace {

// A context without a log counts as an empty one. The searches below are bounded by this size, so
// they never touch a null log.
std::size_t LogSize(const Context& c) { return c.log ? c.log->Lines().size() : 0; }

// The index of the first log line at or after `from` that contains text, or the log's size.
std::size_t FindLogLine(const Context& c, std::string_view text, std::size_t from = 0) {
  // The size doubles as the "not found" answer, so callers compare the result with LogSize. The
  // match is case-sensitive and may be anywhere in the line; an empty text matches the first line
  // looked at.
  const std::size_t size = LogSize(c);
  for (std::size_t i = from; i < size; ++i)
    if (c.log->Lines()[i].text.find(text) != std::string::npos) return i;
  return size;
}

// A log line as a failure shows it; without its position, which every change to what is logged would move.
std::string ShownLogLine(const Context& c, std::size_t index) {
  // The index must be one that FindLogLine found; its "not found" answer is past the end.
  const LogLine& entry = c.log->Lines()[index];
  return "[" + std::string(LogLevelName(entry.level)) + "] " + Quote(entry.text);
}

// Some line contains the first text, and a later one the second.
void ExpectLogOrder(Context& c, const Line& line) {
  // Only the earliest match of the first text matters: if the second text follows a later match,
  // it follows the earliest one too.
  const std::string& first = line.words[0];
  const std::string& second = line.words[1];
  const std::size_t size = LogSize(c);
  const std::size_t a = FindLogLine(c, first);
  if (a == size) {
    c.Fail(line, "no logged line contains " + Quote(first));
    return;
  }
  // The search starts one line further on, so a single line holding both texts does not count, and
  // giving the same text twice asks for two lines. If the first match is the last line, the search
  // starts at the size and finds nothing.
  if (FindLogLine(c, second, a + 1) < size) return;
  if (FindLogLine(c, second) == size)
    c.Fail(line, "no logged line contains " + Quote(second));
  else
    c.Fail(line, Quote(second) + " is logged, but not after the first line with " + Quote(first) + ": " +
                     ShownLogLine(c, a));
}

}  // namespace

// Apart from the "no-" forms, a line fails when the thing it asks about is absent. The "no-" forms
// pass in that case.
void AddExpectLines(ScriptDriver& driver) {
  driver.AddLine(Rule("expect text", 2, 2, "expect text PATH \"TEXT\"", [](Context& c, const Line& line) {
    SceneObject* object = Need(c, line, line.words[0]);
    if (!object) return;
    const auto* text = object->GetComponent<Text>();
    // A missing object and an object without text are reported separately, so the message shows
    // which part of the expectation is wrong.
    if (!text)
      c.Fail(line, Quote(line.words[0]) + " has no text");
    else if (text->text != line.words[1])
      c.Fail(line, "actual " + Quote(text->text));
  }));
  driver.AddLine(Rule(
      "expect active", 2, 2, "expect active PATH true|false",
      [](Context& c, const Line& line) {
        SceneObject* object = Need(c, line, line.words[0]);
        if (!object) return;
        const bool wanted = line.words[1] == "true";
        // The effective state is compared, not the object's own flag. If its own flag is on under
        // an inactive parent, "true" fails with "actual false" and the note about the parent.
        if (object->ActiveInHierarchy() != wanted)
          c.Fail(line, std::string("actual ") + BoolText(object->ActiveInHierarchy()) +
                           (object->ActiveSelf() != object->ActiveInHierarchy() ? " (its own flag is on, a parent is off)"
                                                                                : ""));
      },
      [](const Line& line) { return CheckTrueFalse(line.words[1]); }));
  // The component's own switch; whether its object is active is "expect active".
  driver.AddLine(Rule(
      "expect enabled", 3, 3, "expect enabled PATH COMPONENT true|false",
      [](Context& c, const Line& line) {
        SceneObject* object = Need(c, line, line.words[0]);
        if (!object) return;
        // The type name may also be that of a registered base; the first component that fits is
        // the one examined.
        Component* component = NeedComponentNamed(c, line, *object, line.words[1]);
        if (!component) return;
        const bool wanted = line.words[2] == "true";
        if (component->Enabled() != wanted) c.Fail(line, std::string("actual ") + BoolText(component->Enabled()));
      },
      [](const Line& line) { return CheckTrueFalse(line.words[2]); }));
  driver.AddLine(Rule("expect pref", 2, 2, "expect pref KEY \"VALUE\"", [](Context& c, const Line& line) {
    // Without a store no value can be confirmed, so this fails, while "expect no-pref" passes.
    if (!c.prefs) {
      c.Fail(line, "no preference store");
      return;
    }
    auto value = c.prefs->Get(line.words[0]);
    // Stored values are compared through their text form, so the script has to write a number the
    // way PreferenceText prints it.
    if (!value)
      c.Fail(line, "actual: no such key");
    else if (PreferenceText(*value) != line.words[1])
      c.Fail(line, "actual " + Quote(PreferenceText(*value)));
  }));
  driver.AddLine(Rule("expect no-pref", 1, 1, "expect no-pref KEY", [](Context& c, const Line& line) {
    // No store means no key, which is what the line asks for.
    if (!c.prefs) return;
    if (auto value = c.prefs->Get(line.words[0])) c.Fail(line, "actual " + Quote(PreferenceText(*value)));
  }));
  driver.AddLine(Rule("expect log", 1, 1, "expect log \"TEXT\"", [](Context& c, const Line& line) {
    // A result equal to the log's size means no match. The count in the message shows whether
    // anything was logged at all.
    if (FindLogLine(c, line.words[0]) == LogSize(c))
      c.Fail(line, "no logged line contains it (" + std::to_string(LogSize(c)) + " lines logged)");
  }));
  driver.AddLine(Rule("expect no-log", 1, 1, "expect no-log \"TEXT\"", [](Context& c, const Line& line) {
    // The first offending line is shown with its level. An absent or empty log passes.
    if (const std::size_t found = FindLogLine(c, line.words[0]); found < LogSize(c))
      c.Fail(line, "actual " + ShownLogLine(c, found));
  }));
  driver.AddLine(Rule("expect log-order", 2, 2, "expect log-order \"A\" \"B\"", ExpectLogOrder));
  driver.AddLine(Rule(
      "expect scene", 1, 1, "expect scene NAME|#INDEX",
      [](Context& c, const Line& line) {
        // The same word goes to both calls, so the failure answers in the form the script used,
        // with the index added for "#2".
        if (!IsActiveScene(c.tree, line.words[0])) c.Fail(line, ActualScene(c.tree, line.words[0]));
      },
      [](const Line& line) { return CheckSceneWord(line.words[0]); }));
}

}  // namespace engine::script
