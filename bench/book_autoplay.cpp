// The bundled book played headless from chapter 1 to the end of chapter 21
// along one path (the first answer of every choice: Steven's), by a player who
// taps the moment anything shows (the line completed, Next, the answer, home
// from the end menu, play in the main menu, which opens the next chapter),
// with the stretches where nothing is due skipped in one step as headless
// script runs skip them. Chapters from the third are unlocked in the store
// beforehand, as a tester unlocks them, so the release schedule's waits do
// not stop the run.
//
// Reported: the wall time per book (the benchmark's time), its story lines,
// frames run and skipped, and the process's peak resident memory while
// playing (VmHWM, reset before each book where the system allows it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using bench::HeadlessGame;

constexpr int kChapters = 21;

// The process's peak resident set in KiB, from /proc; 0 where there is none.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

void UnlockEveryChapter(engine::PreferenceStore& prefs) {
  for (int position = 1; position < kChapters; ++position) prefs.SetInt("ChapterStatus_" + std::to_string(position), 0);
}

void BM_AutoplayWholeBook(benchmark::State& state) {
  const fs::path content = fs::path(SG_SOURCE_DIR) / "content";
  bench::BookRun total;
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeakResident();
    state.ResumeTiming();
    auto game = std::make_unique<HeadlessGame>(content, UnlockEveryChapter);
    const bench::BookRun run = bench::PlayBook(*game, kChapters);
    state.PauseTiming();
    peak = std::max(peak, PeakResidentKiB());
    game.reset();
    state.ResumeTiming();
    if (!run.finished) {
      state.SkipWithError(("the book did not play to its end (" + std::to_string(run.lines) + " lines)").c_str());
      return;
    }
    total.lines += run.lines;
    total.framesRun += run.framesRun;
    total.framesSkipped += run.framesSkipped;
  }
  const auto books = static_cast<double>(state.iterations());
  state.counters["lines_per_book"] = static_cast<double>(total.lines) / books;
  state.counters["frames_run_per_book"] = static_cast<double>(total.framesRun) / books;
  state.counters["frames_skipped_per_book"] = static_cast<double>(total.framesSkipped) / books;
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_AutoplayWholeBook)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
