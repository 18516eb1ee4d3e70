/*
 * Turns script text into checked lines and runs them one after another against a Context. Parse
 * finds a rule for each line through RuleFor, tests its words, and gives the lines only if no
 * error was reported; Run looks the rule up again by the stored key and calls it between BeginLine
 * and EndLine. Those two carry a fail-next from pending to armed to settled, and Context::Fail
 * reads the armed one to decide whether a failure counts.
 */
#include "engine/script/ScriptDriver.h"

#include <charconv>
#include <exception>
#include <ostream>
#include <sstream>

#include "engine/scene/SceneTree.h"
#include "engine/script/BuiltinLines.h"
#include "engine/script/ScriptWords.h"

namespace engine::script {

// A float goes through to_chars without a precision, which gives the shortest text that reads back
// the same: 0.1F becomes "0.1", where to_string would give "0.100000".
std::string PreferenceText(const std::variant<std::int32_t, float, std::string>& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(*f);
  }
  return std::get<std::string>(value);
}

void Context::RunFrames(int count) {
  while (count > 0 && !Stopped()) count -= RunFramesToNextChange(count);
}

// With most at 30 and 12 idle frames ahead, it skips 12, runs one and returns 13. After a stop it
// returns most though no frame ran, so a caller counting towards a limit gets there at once.
int Context::RunFramesToNextChange(int most) {
  if (most <= 0) return 0;
  // A stop ends every wait at once.
  if (Stopped()) return most;
  const int idle = skipIdleFrames ? tree.IdleFrames(step, most) : 0;
  tree.SkipIdleFrames(step, idle);
  // The whole wait was idle; running a frame as well would make it one frame too long.
  if (idle == most) return idle;
  // When frame is set the tree is not advanced here, so the callback has to do that itself.
  if (frame)
    frame();
  else
    tree.Frame(step);
  return idle + 1;
}

void Context::Fail(const Line& line, const std::string& message) {
  // RunUntil still gets here after a stop, because its count jumps to the limit with the condition
  // unmet.
  if (Stopped()) return;
  if (armedFailNext) {
    out << "failed as expected (fail-next at line " << armedFailNext->number << "): line " << line.number << ": "
        << line.source << ": " << message << '\n';
    // EndLine reads this count to tell whether the wanted failure came.
    ++expectedFailures;
    return;
  }
  out << "FAIL line " << line.number << ": " << line.source << ": " << message << '\n';
  ++failures;
}

void Context::BeginLine() {
  armedFailNext = std::move(pendingFailNext);
  // A moved-from optional still holds a value, so without the reset the fail-next would cover the
  // following line too.
  pendingFailNext.reset();
  expectedFailures = 0;
}

// The fail-next line itself runs with nothing armed, so this returns at once for it and leaves the
// pending one for the next BeginLine.
void Context::EndLine(const Line& line) {
  if (!armedFailNext) return;
  const Line failNext = std::move(*armedFailNext);
  // Disarmed before Fail is called; otherwise Fail would take this real failure for an expected
  // one and not count it.
  armedFailNext.reset();
  if (expectedFailures == 0)
    Fail(failNext, "line " + std::to_string(line.number) + " passed, but it should have failed: " + line.source);
  expectedFailures = 0;
}

ScriptDriver::ScriptDriver() {
  AddTimeLines(*this);
  AddInputLines(*this);
  AddExpectLines(*this);
  AddComponentLines(*this);
  AddToolLines(*this);
}

// A rule whose key is already in the table replaces the earlier one, built-in lines included.
void ScriptDriver::AddLine(LineRule rule) {
  const std::string key = rule.key;
  lines_[key] = std::move(rule);
}

std::vector<std::string> ScriptDriver::Usage() const {
  std::vector<std::string> usage;
  for (const auto& [key, rule] : lines_) usage.push_back(rule.usage);
  return usage;
}

// Sets `used` only on a match. The pointer is into the map, whose entries stay in place when other
// lines are added.
const LineRule* ScriptDriver::RuleFor(const std::vector<std::string>& words, std::size_t& used) const {
  // Two-word keys ("expect text") first, so they win over a one-word key of their first word.
  if (words.size() >= 2) {
    if (auto it = lines_.find(words[0] + " " + words[1]); it != lines_.end()) {
      used = 2;
      return &it->second;
    }
  }
  if (!words.empty()) {
    if (auto it = lines_.find(words[0]); it != lines_.end()) {
      used = 1;
      return &it->second;
    }
  }
  return nullptr;
}

std::optional<std::vector<Line>> ScriptDriver::Parse(const std::string& text, std::ostream& err) const {
  std::vector<Line> lines;
  bool ok = true;
  // Parsing goes on after a report, so one pass shows the errors of the whole script.
  auto report = [&](int number, const std::string& message) {
    err << "script:" << number << ": " << message << '\n';
    ok = false;
  };
  // A line that applies to the next one (fail-next) waits here for it.
  std::optional<Line> waiting;
  std::istringstream in(text);
  std::string source;
  int number = 0;
  while (std::getline(in, source)) {
    // Blank and comment lines count too, so the numbers match those in an editor.
    ++number;
    const auto first = FirstNonSpace(source);
    if (first == std::string::npos || source[first] == '#') continue;
    // Trailing carriage returns (files written on Windows) are not part of the line as shown.
    while (!source.empty() && source.back() == '\r') source.pop_back();
    Line line;
    line.number = number;
    // The offset still holds after the trailing returns are gone, since it points at a character
    // that is not whitespace.
    line.source = source.substr(first);

    const LineWords split = SplitWords(source);
    const LineRule* rule = nullptr;
    std::size_t used = 0;
    if (split.Ok()) rule = RuleFor(split.words, used);
    if (waiting) {
      if (rule && rule->appliesToNextLine)
        report(waiting->number, "\"" + waiting->key + "\" must be followed by the line it applies to, not by \"" +
                                    rule->key + "\"");
      // The next line that is neither blank nor a comment settles the wait, even if it is
      // malformed itself.
      waiting.reset();
    }
    if (!split.Ok()) {
      report(number, split.error + ": " + line.source);
      continue;
    }
    if (!rule) {
      report(number, "unknown line \"" + line.source + "\"");
      continue;
    }
    line.key = rule->key;
    line.words.assign(split.words.begin() + static_cast<std::ptrdiff_t>(used), split.words.end());
    const int count = static_cast<int>(line.words.size());
    // Tested before the rule's own check, so that check can index words up to minWords.
    if (count < rule->minWords || count > rule->maxWords) {
      report(number, "expected \"" + rule->usage + "\", got \"" + line.source + "\"");
      continue;
    }
    if (rule->check) {
      if (auto problem = rule->check(line)) {
        report(number, *problem + ": " + line.source);
        continue;
      }
    }
    // A copy, because the line itself is moved into the result next.
    if (rule->appliesToNextLine) waiting = line;
    lines.push_back(std::move(line));
  }
  if (waiting) report(waiting->number, "\"" + waiting->key + "\" must be followed by the line it applies to");
  if (!ok) return std::nullopt;
  return lines;
}

int ScriptDriver::Run(const std::vector<Line>& lines, Context& context) const {
  // The context may come with failures from an earlier run; only the difference is returned.
  const int before = context.failures;
  for (const Line& line : lines) {
    if (context.Stopped()) break;
    auto it = lines_.find(line.key);
    // Skipped before BeginLine, so a pending fail-next stays pending for the next line that has a
    // rule.
    if (it == lines_.end()) continue;
    context.BeginLine();
    // A method reached by call or a tap may throw; that is the line's failure, and the script goes on.
    try {
      it->second.run(context, line);
    } catch (const std::exception& error) {
      // Goes through Fail like other failures, so a throw also satisfies a fail-next.
      context.Fail(line, std::string("stopped by an error: ") + error.what());
    }
    context.EndLine(line);
  }
  // Lines handed in without Parse may end on fail-next.
  if (context.pendingFailNext) {
    const Line failNext = std::move(*context.pendingFailNext);
    // Cleared so that it cannot arm itself on the first line of a later run with the same context.
    context.pendingFailNext.reset();
    context.Fail(failNext, "no line after it to fail");
  }
  return context.failures - before;
}

}  // namespace engine::script
