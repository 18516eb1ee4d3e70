// Every frame of a headless play of the bundled chapter, drawn by the
// software renderer at the 540x960 reference size: a reader who lets each
// line type out and taps Next when it shows, the first answer at a choice.
// Each frame is timed on its own (the frame's work, its draw list and its
// drawing), and the play starts with a new game and a new renderer, so the
// first use of every picture and text is among the frames measured.
//
// Counters: median and p95 frame time in milliseconds over every frame of
// every run, the slowest frame, and the frames per run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "support/HeadlessGame.h"

namespace {

double Percentile(std::vector<double> sorted, double share) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

void BM_FramesOfAPlay(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMs;
  long runs = 0;
  for (auto _ : state) {
    bench::HeadlessGame game(bench::BundledOrFixtureContent());
    auto renderer = std::make_unique<engine::sdl::SoftwareRenderer>(&game.GetLog());
    engine::render::DrawList frame;
    // The play's own frame runs inside PlayChapter; the clock starts just before it and stops after drawing.
    Clock::time_point start = Clock::now();
    const bench::Run run = bench::PlayChapter(game, bench::Player::Reader, [&] {
      game.Tree().BuildDrawList(frame);
      renderer->Draw(frame);
      const Clock::time_point end = Clock::now();
      frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      start = Clock::now();
    });
    if (!game.AtTheEnd()) {
      state.SkipWithError("the chapter did not reach its end");
      return;
    }
    benchmark::DoNotOptimize(run.frames);
    ++runs;
  }
  state.counters["median_ms"] = Percentile(frameMs, 0.5);
  state.counters["p95_ms"] = Percentile(frameMs, 0.95);
  state.counters["max_ms"] = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
  state.counters["frames_per_run"] = static_cast<double>(frameMs.size()) / static_cast<double>(std::max(runs, 1L));
  state.SetLabel(bench::BundledOrFixtureContent().filename().string() + " 540x960");
}
BENCHMARK(BM_FramesOfAPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
