#pragma once
// The script driver of the headless runner: runs a plain-text script of
// lines against a scene tree with a fixed time step (docs/script.md).
//
//   wait 0.5
//   tap Canvas/Menu/Play
//   expect text Canvas/Title "Chapter 1"
//
// Lines are looked up in a table, so later work adds its own lines
// (AddLine) without touching the driver. Words and quoting: ScriptWords.h.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class SceneTree;
class PreferenceStore;
class MemoryLogSink;

namespace script {

struct Line {
  int number = 0;
  std::string key;                 // "wait", "expect text", ...
  std::vector<std::string> words;  // the words after the key, quotes removed
  std::string source;              // the line as written
};

struct Context {
  SceneTree& tree;
  PreferenceStore* prefs = nullptr;
  const MemoryLogSink* log = nullptr;
  std::ostream& out;
  float step = 1.0F / 60.0F;
  // Draws the current frame and writes it as a PNG; empty when no renderer is available.
  std::function<bool(const std::filesystem::path&)> screenshot{};
  // Runs one frame; the runner may also draw or present it.
  std::function<void()> frame{};
  // True once the run must stop (a signal arrived): no more frames or lines run.
  std::function<bool()> stopRequested{};

  bool Stopped() const { return stopRequested && stopRequested(); }
  // Headless runs jump over idle frames (SceneTree::IdleFrames) in one step,
  // with the same results as running them; a window shows every frame.
  bool skipIdleFrames = false;

  void RunFrames(int count);
  // Runs frames until one in which something was due has run, at most
  // `most`; returns how many passed. Over the idle frames skipped on the way
  // nothing but time-driven motion changes, so a condition on objects, texts,
  // states or the store reads the same after each of them.
  int RunFramesToNextChange(int most);
  // Prints "FAIL line N: <source>: <message>" and counts it; under fail-next
  // the failure was wanted, so it is printed as expected and not counted. A
  // line cut short by a stop has not failed.
  void Fail(const Line& line, const std::string& message);
  int failures = 0;

  // fail-next: the line after it must fail. The pair counts as passed when
  // it does, and as one failure (of the fail-next line) when it passes.
  void ExpectNextLineToFail(const Line& failNext) { pendingFailNext = failNext; }
  // The driver calls these around every line.
  void BeginLine();
  void EndLine(const Line& line);
  std::optional<Line> pendingFailNext{};  // set by fail-next for the line after it
  std::optional<Line> armedFailNext{};    // the fail-next that the running line is under
  int expectedFailures = 0;               // failures of the running line under fail-next
};

struct LineRule {
  std::string key;
  int minWords = 0;
  int maxWords = 0;
  std::string usage;
  std::function<void(Context&, const Line&)> run;
  // Extra checks at parse time; returns an error message or nothing.
  std::function<std::optional<std::string>(const Line&)> check;
  // A line about the line after it (fail-next): one must follow, and not another such line.
  bool appliesToNextLine = false;
};

class ScriptDriver {
 public:
  ScriptDriver();  // with the built-in lines

  void AddLine(LineRule rule);
  // Lines in key order, for the help text.
  std::vector<std::string> Usage() const;

  // Splits text into lines; reports every malformed line to err ("script:N: ...")
  // and gives nothing if there was any.
  std::optional<std::vector<Line>> Parse(const std::string& text, std::ostream& err) const;
  // Runs every line in order, until the context is stopped; returns the number of failed lines.
  int Run(const std::vector<Line>& lines, Context& context) const;

 private:
  const LineRule* RuleFor(const std::vector<std::string>& words, std::size_t& used) const;
  std::map<std::string, LineRule> lines_;
};

// The text form of stored values used by "expect pref" and "dump prefs".
std::string PreferenceText(const std::variant<std::int32_t, float, std::string>& value);

}  // namespace script
}  // namespace engine
