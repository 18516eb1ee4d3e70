// A whole book played headless through the engine by a player who taps the
// moment anything shows (the line completed, Next, the first answer, home
// from the end menu, which opens the next chapter), with the stretches where
// nothing is due skipped in one step as headless script runs skip them.
//
// The book is generated (bench/support/GeneratedBook.h): some 40 chapters of
// story lines, choices and staging actions, played on the bundled story
// stage with its pictures, animators and sounds. Reported: story lines per
// second of wall time, and the frames per line that ran and that were
// skipped. Also the cost of opening a story scene again.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/GeneratedBook.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using bench::HeadlessGame;

constexpr long kMinimumLines = 20000;
constexpr int kChapters = 40;

// The bundled content without its book and story scenes, and the generated book.
class BookFolder {
 public:
  BookFolder() : folder_("autoplay-book") {
    const fs::path bundled = fs::path(SG_SOURCE_DIR) / "content";
    for (const auto& entry : fs::directory_iterator(bundled)) {
      const std::string name = entry.path().filename().string();
      if (name == "XML") continue;
      fs::copy(entry.path(), folder_.Path() / name, fs::copy_options::recursive);
    }
    // Generated scenes are staged by the shared layout, as book scenes without a file of their own are.
    for (const auto& entry : fs::directory_iterator(folder_.Path() / "Scenes"))
      if (entry.path().filename().string().rfind("scene_", 0) == 0) fs::remove(entry.path());
    bench::BookShape shape;
    shape.chapters = kChapters;
    book_ = bench::GenerateBook(shape);
    bench::WriteBook(book_, folder_.Path());
  }
  const fs::path& Path() const { return folder_.Path(); }

 private:
  bench::ScratchFolder folder_;
  bench::GeneratedBook book_;
};

void BM_AutoplayBook(benchmark::State& state) {
  static const BookFolder folder;
  bench::BookRun total;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<HeadlessGame>(folder.Path());
    state.ResumeTiming();
    const bench::BookRun run = bench::PlayBook(*game, kChapters);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
    if (!run.finished || run.lines < kMinimumLines) {
      state.SkipWithError(("the book did not play to its end (" + std::to_string(run.lines) + " lines)").c_str());
      return;
    }
    total.lines += run.lines;
    total.framesRun += run.framesRun;
    total.framesSkipped += run.framesSkipped;
  }
  const double lines = static_cast<double>(total.lines);
  state.counters["lines_per_second"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
  state.counters["lines_per_book"] = lines / static_cast<double>(state.iterations());
  state.counters["frames_run_per_line"] = static_cast<double>(total.framesRun) / lines;
  state.counters["frames_skipped_per_line"] = static_cast<double>(total.framesSkipped) / lines;
}
BENCHMARK(BM_AutoplayBook)->Unit(benchmark::kSecond)->Iterations(2);

// Opening a story scene again: the stage layout is built from its template,
// the old scene goes and the new one wakes.
void BM_StorySceneLoad(benchmark::State& state) {
  HeadlessGame game(bench::BundledOrFixtureContent());
  game.Tree().Frame(HeadlessGame::kStep);
  const std::string scene = game.Tree().ActiveScene().name;
  for (auto _ : state) {
    if (!game.Tree().LoadSceneNow(scene)) {
      state.SkipWithError("the story scene did not load");
      return;
    }
  }
  state.counters["objects"] = static_cast<double>(game.Tree().ObjectCount());
  state.SetLabel(scene);
}
BENCHMARK(BM_StorySceneLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
