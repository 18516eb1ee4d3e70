// The built-in lines of the script language (docs/script.md).

#include <charconv>
#include <functional>
#include <cmath>
#include <ostream>

#include "platform/text/Numbers.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/Text.h"

namespace engine::script {

namespace {

// Gives nothing for a word that does not parse. The run functions below dereference the result
// untested, so a rule that reads a number needs a check that has refused bad words.
std::optional<double> Number(const std::string& word) { return platform::ParseDouble(word); }

// Like the other checks, returns the complaint, or nothing when the line is acceptable.
std::optional<std::string> NonNegativeNumber(const Line& line) {
  auto n = Number(line.words[0]);
  if (!n || *n < 0) return "\"" + line.words[0] + "\" is not a number of 0 or more";
  return std::nullopt;
}

// 0 and 12 pass, 2.5 and -1 do not. The upper bound keeps the later cast to int in range.
std::optional<std::string> WholeCount(const Line& line) {
  auto n = Number(line.words[0]);
  if (!n || *n < 0 || std::floor(*n) != *n || *n > 1e7) return "\"" + line.words[0] + "\" is not a whole number of frames";
  return std::nullopt;
}

// Uses the quiet lookup so that a missing object fails the line without adding to the log, which
// \"expect log\" searches. Callers must stop on nullptr; the failure has been reported by then.
SceneObject* Need(Context& c, const Line& line, const std::string& path) {
  SceneObject* object = c.tree.Find(path);
  if (!object) c.Fail(line, "no object at \"" + path + "\"");
  return object;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Writes one line for the object, indented two spaces per level, then its children in sibling
// order. Two components A and B with B switched off appear as \"(A, B (disabled))\". Inactive
// objects are listed too.
void DumpObject(std::ostream& out, const SceneObject& object, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name();
  if (!object.ActiveSelf()) out << " [inactive]";
  if (!object.Tag().empty()) out << " tag=" << object.Tag();
  std::string components;
  for (const auto& c : object.Components()) {
    components += (components.empty() ? "" : ", ") + c->TypeName();
    if (!c->Enabled()) components += " (disabled)";
  }
  if (!components.empty()) out << " (" << components << ")";
  if (const auto* text = object.GetComponent<Text>()) out << " text=" << Quote(text->text);
  out << '\n';
  for (std::size_t i = 0; i < object.ChildCount(); ++i) DumpObject(out, *object.Child(i), depth + 1);
}

// Runs frames until holds() is true, at most `seconds` of game time; fails with what was found instead.
void RunUntil(Context& c, const Line& line, const std::string& secondsWord, const std::function<bool()>& holds,
              const std::function<std::string()>& found) {
  // The small subtraction absorbs rounding in the division: a quotient of 3.0000000004 gives 3
  // frames, not 4, while 3.2 still gives 4.
  const int limit = static_cast<int>(std::ceil(*Number(secondsWord) / c.step - 1e-6));
  // The state is tested before the first frame and again after the last, so one that already holds
  // costs no time and a limit of 0 still gets one test.
  for (int frame = 0; !holds();) {
    if (frame >= limit) {
      c.Fail(line, "not within " + secondsWord + " s; " + found());
      return;
    }
    // The call gets only the frames left in the budget, and its result is counted as frames used.
    // The state is looked at again only after each such stretch.
    frame += c.RunFramesToNextChange(limit - frame);
  }
}

// Reads the last word, not a fixed position, so it serves rules with different word counts: the
// seconds are the third word of \"until text\" and the second of \"until scene\".
std::optional<std::string> LastWordSeconds(const Line& line) {
  auto n = Number(line.words.back());
  if (!n || *n < 0) return "\"" + line.words.back() + "\" is not a number of seconds";
  return std::nullopt;
}

// The word limits count what follows the key, so \"expect text PATH TEXT\" has 2 words. Leaving
// out check means the words need no inspection beyond their number.
LineRule Rule(std::string key, int minWords, int maxWords, std::string usage,
              std::function<void(Context&, const Line&)> run,
              std::function<std::optional<std::string>(const Line&)> check = nullptr) {
  return {std::move(key), minWords, maxWords, std::move(usage), std::move(run), std::move(check)};
}

}  // namespace

// Registers each line as a rule with two halves: check sees only the words and can judge them
// without a scene, while run acts on the tree and reports through Context::Fail. The run functions
// index words and convert numbers on the strength of the word limits and checks, so these must
// change together.
ScriptDriver::ScriptDriver() {
  AddLine(Rule("wait", 1, 1, "wait SECONDS",
           [](Context& c, const Line& line) {
             const double seconds = *Number(line.words[0]);
             // Rounds up to whole frames as RunUntil does: with a step of 0.02, 0.05 seconds
             // become 3 frames and 0 seconds none.
             c.RunFrames(static_cast<int>(std::ceil(seconds / c.step - 1e-6)));
           },
           NonNegativeNumber));
  AddLine(Rule("frames", 1, 1, "frames N",
           [](Context& c, const Line& line) { c.RunFrames(static_cast<int>(*Number(line.words[0]))); }, WholeCount));
  AddLine(Rule("tap", 1, 1, "tap PATH",
           [](Context& c, const Line& line) {
             SceneObject* object = Need(c, line, line.words[0]);
             if (!object) return;
             // Asked before any input is queued, so a refused tap leaves the scene untouched and
             // names its reason.
             if (auto reason = WhyNotTappable(c.tree, *object)) {
               c.Fail(line, "tap refused: " + *reason);
               return;
             }
             const Vec2 at = object->WorldCenter();
             // Both events go into the same frame's input. PushInput only queues them, so the
             // frame run afterwards is what delivers the tap before the next script line.
             c.tree.PushInput(PointerEvent{PointerEvent::Kind::Down, at.x, at.y, 0});
             c.tree.PushInput(PointerEvent{PointerEvent::Kind::Up, at.x, at.y, 0});
             c.RunFrames(1);
           }));
  // Calls the button directly, without pointer events, the tappable test or a frame. Effects that
  // need a frame, such as a scene change, show only after a line that runs one.
  AddLine(Rule("press", 1, 1, "press PATH",
           [](Context& c, const Line& line) {
             SceneObject* object = Need(c, line, line.words[0]);
             if (!object) return;
             auto* button = object->GetComponent<Button>();
             if (!button) {
               c.Fail(line, "\"" + line.words[0] + "\" has no button");
               return;
             }
             button->Press();
           }));
  AddLine(Rule("key", 1, 1, "key NAME",
           [](Context& c, const Line& line) {
             // Down and up are given separate frames, so the key is held for one whole frame
             // before its release arrives. The line therefore advances the game by two frames.
             const int code = KeyCodeFromName(line.words[0]);
             c.tree.PushInput(KeyEvent{code, line.words[0], true});
             c.RunFrames(1);
             c.tree.PushInput(KeyEvent{code, line.words[0], false});
             c.RunFrames(1);
           },
           [](const Line& line) -> std::optional<std::string> {
             // A negative code is how KeyCodeFromName reports a name it does not know.
             if (KeyCodeFromName(line.words[0]) < 0) return "unknown key \"" + line.words[0] + "\"";
             return std::nullopt;
           }));
  // Compares the whole text exactly and runs no frame, so it sees the state the previous line
  // left.
  AddLine(Rule("expect text", 2, 2, "expect text PATH \"TEXT\"",
           [](Context& c, const Line& line) {
             SceneObject* object = Need(c, line, line.words[0]);
             if (!object) return;
             const auto* text = object->GetComponent<Text>();
             if (!text) {
               c.Fail(line, "\"" + line.words[0] + "\" has no text");
             } else if (text->text != line.words[1]) {
               c.Fail(line, "actual " + Quote(text->text));
             }
           }));
  // A missing object fails the line even when false is wanted: absent is not the same as inactive.
  AddLine(Rule("expect active", 2, 2, "expect active PATH true|false",
           [](Context& c, const Line& line) {
             SceneObject* object = Need(c, line, line.words[0]);
             if (!object) return;
             const bool wanted = line.words[1] == "true";
             // When the object's own flag is on but a parent is off, the message reads \"actual
             // false\" plus a hint, which points the script's writer to the parent.
             if (object->ActiveInHierarchy() != wanted)
               c.Fail(line, std::string("actual ") + (object->ActiveInHierarchy() ? "true" : "false") +
                                (object->ActiveSelf() != object->ActiveInHierarchy() ? " (its own flag is on, a parent is off)" : ""));
           },
           [](const Line& line) -> std::optional<std::string> {
             if (line.words[1] != "true" && line.words[1] != "false") return "expected true or false";
             return std::nullopt;
           }));
  // Values are compared in their text form, so a stored number is matched by writing its text in
  // the script.
  AddLine(Rule("expect pref", 2, 2, "expect pref KEY \"VALUE\"",
           [](Context& c, const Line& line) {
             if (!c.prefs) {
               c.Fail(line, "no preference store");
               return;
             }
             auto value = c.prefs->Get(line.words[0]);
             if (!value)
               c.Fail(line, "actual: no such key");
             else if (PreferenceText(*value) != line.words[1])
               c.Fail(line, "actual " + Quote(PreferenceText(*value)));
           }));
  AddLine(Rule("expect no-pref", 1, 1, "expect no-pref KEY",
           [](Context& c, const Line& line) {
             // Without a store no key can exist, so the expectation holds; \"expect pref\" fails
             // in the same situation.
             if (!c.prefs) return;
             if (auto value = c.prefs->Get(line.words[0])) c.Fail(line, "actual " + Quote(PreferenceText(*value)));
           }));
  AddLine(Rule("expect log", 1, 1, "expect log \"TEXT\"",
           [](Context& c, const Line& line) {
             // A missing log fails the line and is reported as 0 lines logged.
             if (!c.log || !c.log->Contains(line.words[0]))
               c.Fail(line, "no logged line contains it (" + std::to_string(c.log ? c.log->Lines().size() : 0) +
                                " lines logged)");
           }));
  // A scene requested with LoadScene replaces the current one only at the end of a frame, so this
  // still sees the old name until a frame has run.
  AddLine(Rule("expect scene", 1, 1, "expect scene NAME",
           [](Context& c, const Line& line) {
             if (c.tree.ActiveScene().name != line.words[0]) c.Fail(line, "actual " + Quote(c.tree.ActiveScene().name));
           }));
  // Waiting for a state instead of a fixed time keeps scripts true when animations change length.
  AddLine(Rule("until active", 3, 3, "until active PATH true|false SECONDS",
           [](Context& c, const Line& line) {
             const bool wanted = line.words[1] == "true";
             const std::string& path = line.words[0];
             RunUntil(
                 c, line, line.words[2],
                 [&] {
                   // Looked up again at each test, since the frames in between may create, destroy
                   // or replace the object. A missing object does not satisfy a wanted false.
                   SceneObject* o = c.tree.Find(path);
                   return o && o->ActiveInHierarchy() == wanted;
                 },
                 [&] {
                   SceneObject* o = c.tree.Find(path);
                   // This runs straight after a failed test, so an object that exists must be in
                   // the opposite state and need not be asked again.
                   return !o ? "no object at " + Quote(path) : std::string("actual ") + (wanted ? "false" : "true");
                 });
           },
           [](const Line& line) -> std::optional<std::string> {
             if (line.words[1] != "true" && line.words[1] != "false") return "expected true or false";
             return LastWordSeconds(line);
           }));
  AddLine(Rule("until text", 3, 3, "until text PATH \"TEXT\" SECONDS",
           [](Context& c, const Line& line) {
             const std::string& path = line.words[0];
             // Looks the text up afresh on each call, so no pointer is kept across frames. A
             // missing object and an object without a text both give nullptr and share one
             // message.
             auto current = [&]() -> const Text* {
               SceneObject* o = c.tree.Find(path);
               return o ? o->GetComponent<Text>() : nullptr;
             };
             RunUntil(
                 c, line, line.words[2], [&] { return current() && current()->text == line.words[1]; },
                 [&] { return current() ? "actual " + Quote(current()->text) : "no text at " + Quote(path); });
           },
           LastWordSeconds));
  AddLine(Rule("until scene", 2, 2, "until scene NAME SECONDS",
           [](Context& c, const Line& line) {
             // Tests the scene that has actually been installed, so a load still pending or in the
             // background does not count.
             RunUntil(
                 c, line, line.words[1], [&] { return c.tree.ActiveScene().name == line.words[0]; },
                 [&] { return "actual " + Quote(c.tree.ActiveScene().name); });
           },
           LastWordSeconds));
  // Only prints and does not fail the line: without a store or a log, the output is just the
  // header and the end mark.
  AddLine(Rule("dump", 1, 1, "dump tree|prefs|log",
           [](Context& c, const Line& line) {
             const std::string& what = line.words[0];
             c.out << "--- dump " << what << " (line " << line.number << ")\n";
             if (what == "tree") {
               c.out << "scene " << c.tree.ActiveScene().name << '\n';
               for (SceneObject* root : c.tree.Roots()) DumpObject(c.out, *root, 1);
             } else if (what == "prefs") {
               if (c.prefs)
                 for (const auto& entry : c.prefs->Entries())
                   c.out << entry.key << " = " << Quote(PreferenceText(entry.value)) << '\n';
             } else if (c.log) {
               for (const auto& entry : c.log->Lines())
                 c.out << '[' << LogLevelName(entry.level) << "] " << entry.text << '\n';
             }
             c.out << "--- end\n";
           },
           [](const Line& line) -> std::optional<std::string> {
             const std::string& w = line.words[0];
             if (w != "tree" && w != "prefs" && w != "log") return "expected tree, prefs or log";
             return std::nullopt;
           }));
  AddLine(Rule("screenshot", 1, 1, "screenshot FILE",
           [](Context& c, const Line& line) {
             // The callback is empty when the host supplies no renderer. That case gets its own
             // message, apart from a picture that could not be written.
             if (!c.screenshot) {
               c.Fail(line, "no renderer is available for screenshots");
               return;
             }
             if (!c.screenshot(line.words[0])) c.Fail(line, "the screenshot could not be written");
           }));
}

}  // namespace engine::script
