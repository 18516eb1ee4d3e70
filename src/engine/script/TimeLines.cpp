// Lines that let game time pass: wait, frames and the until lines.

#include <functional>

#include "engine/scene/SceneTree.h"
#include "engine/script/BuiltinLines.h"
#include "engine/script/LineHelpers.h"
#include "engine/ui/Text.h"

namespace engine::script {

namespace {

// Runs frames until holds() is true, at most `seconds` of game time; fails with what was found instead.
void RunUntil(Context& c, const Line& line, const std::string& secondsWord, const std::function<bool()>& holds,
              const std::function<std::string()>& found) {
  // FramesFor has already failed the line when it gives nothing.
  const auto limit = FramesFor(c, line, secondsWord);
  if (!limit) return;
  // The condition is tested before the limit, so one that already holds takes no game time, and
  // one that comes true on the last allowed frame still passes. A limit of 0 tests it once.
  for (int frame = 0; !holds();) {
    if (frame >= *limit) {
      c.Fail(line, "not within " + secondsWord + " s; " + found());
      return;
    }
    // Asks for no more than what is left: with a limit of 30 and 12 frames passed, at most 18.
    // After a stop all of it is reported as passed, which ends the loop.
    frame += c.RunFramesToNextChange(*limit - frame);
  }
}

// Needs at least one word, which the minimum word count of the rules using it ensures.
std::optional<std::string> LastWordSeconds(const Line& line) { return CheckSeconds(line.words.back(), "seconds"); }

}  // namespace

// The checks in these rows run only in Parse, and the run steps rely on them when they index or
// convert words.
void AddTimeLines(ScriptDriver& driver) {
  driver.AddLine(Rule(
      "wait", 1, 1, "wait SECONDS",
      [](Context& c, const Line& line) {
        if (auto frames = FramesFor(c, line, line.words[0])) c.RunFrames(*frames);
      },
      [](const Line& line) { return CheckSeconds(line.words[0], "0 or more"); }));
  driver.AddLine(Rule(
      "frames", 1, 1, "frames N",
      [](Context& c, const Line& line) { c.RunFrames(static_cast<int>(*Number(line.words[0]))); },
      [](const Line& line) { return CheckFrameCount(line.words[0]); }));

  // Waiting for a state instead of a fixed time keeps scripts true when animations change length.
  driver.AddLine(Rule(
      "until active", 3, 3, "until active PATH true|false SECONDS",
      [](Context& c, const Line& line) {
        const bool wanted = line.words[1] == "true";
        const std::string& path = line.words[0];
        RunUntil(
            c, line, line.words[2],
            [&] {
              // Looked up afresh on each test, since frames in between may create, remove or
              // replace the object.
              SceneObject* o = c.tree.Find(path);
              // A missing object meets neither true nor false; waiting for false needs an object
              // that is there and inactive.
              return o && o->ActiveInHierarchy() == wanted;
            },
            [&] {
              SceneObject* o = c.tree.Find(path);
              // No frame runs between the last failed test and this message, so an object found
              // here must be in the opposite state to the wanted one.
              return !o ? "no object at " + Quote(path) : std::string("actual ") + BoolText(!wanted);
            });
      },
      [](const Line& line) -> std::optional<std::string> {
        if (auto problem = CheckTrueFalse(line.words[1])) return problem;
        return LastWordSeconds(line);
      }));
  driver.AddLine(Rule(
      "until text", 3, 3, "until text PATH \"TEXT\" SECONDS",
      [](Context& c, const Line& line) {
        const std::string& path = line.words[0];
        // Gives nullptr both for a missing object and for one without a Text, which is why the
        // failure has one wording for the two.
        auto current = [&]() -> const Text* {
          SceneObject* o = c.tree.Find(path);
          return o ? o->GetComponent<Text>() : nullptr;
        };
        // The whole text has to be equal; a part of it does not end the wait.
        RunUntil(
            c, line, line.words[2], [&] { return current() && current()->text == line.words[1]; },
            [&] { return current() ? "actual " + Quote(current()->text) : "no text at " + Quote(path); });
      },
      LastWordSeconds));
  driver.AddLine(Rule(
      "until scene", 2, 2, "until scene NAME|#INDEX SECONDS",
      [](Context& c, const Line& line) {
        RunUntil(
            c, line, line.words[1], [&] { return IsActiveScene(c.tree, line.words[0]); },
            [&] { return ActualScene(c.tree, line.words[0]); });
      },
      [](const Line& line) -> std::optional<std::string> {
        // The scene word is checked first, so when both words are wrong the message is about the
        // scene.
        if (auto problem = CheckSceneWord(line.words[0])) return problem;
        return LastWordSeconds(line);
      }));
}

}  // namespace engine::script
