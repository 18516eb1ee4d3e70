// A whole chapter played headless at unlimited speed: every tap as soon as
// the player could make it (the line completed the moment typing starts,
// Next the moment it shows, the first answer the moment the panel opens),
// frames on the fixed 1/60 s step with no pacing and none skipped. Reported
// per story line: wall time and frames. Also the cost of one Next: the line
// shown, its actor set and its actions run.
//
// Plays the bundled content when it has the story stage, else the test
// fixture (the label says which).

#include <benchmark/benchmark.h>

#include <string>

#include "playback/bubble/TextBox.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"
#include "support/HeadlessGame.h"

namespace {

using bench::HeadlessGame;
using bench::Run;

void BM_Playthrough(benchmark::State& state) {
  Run total;
  long runs = 0;
  for (auto _ : state) {
    HeadlessGame game(bench::BundledOrFixtureContent());
    const Run run = bench::PlayChapter(game, bench::Player::Hurried);
    if (!game.AtTheEnd()) {
      state.SkipWithError("the chapter did not reach its end");
      return;
    }
    total.frames += run.frames;
    total.lines += run.lines;
    ++runs;
  }
  const double lines = static_cast<double>(total.lines);
  state.counters["lines_per_chapter"] = lines / static_cast<double>(runs);
  state.counters["frames_per_line"] = static_cast<double>(total.frames) / lines;
  state.counters["time_per_line"] = benchmark::Counter(lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(bench::BundledOrFixtureContent().filename().string());
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond);

// Next on the same line again and again: the cursor steps back before each press.
void BM_Next(benchmark::State& state) {
  HeadlessGame game(bench::BundledOrFixtureContent());
  for (int i = 0; i < 120; ++i) game.Tree().Frame(HeadlessGame::kStep);
  game::StoryBook& book = *game::GlobalVariables::storyBook;
  auto* bubble = game.Tree().FindFirst<game::TextBox>();
  if (!bubble) {
    state.SkipWithError("no bubble in the story scene");
    return;
  }
  const auto line = book.currentLine;
  for (auto _ : state) {
    book.currentLine = line - 1;
    bubble->Next();
  }
  state.SetLabel(game.Tree().ActiveScene().name + " line " + std::to_string(line));
}
BENCHMARK(BM_Next);

}  // namespace
