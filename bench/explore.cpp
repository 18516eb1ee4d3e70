// The explorer on a generated book of the full branching layout (21
// chapters, 260 scenes, 12,960 playthroughs): each run builds the book,
// reads every scene and plays every combination of decisions. Reported as
// playthroughs per second, with the process's peak memory after the runs
// ("peak_rss_mb"). And the checker on the bundled content, all languages.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devtools/LayoutBook.h"
#include "devtools/StorySession.h"
#include "devtools/check/ContentChecker.h"
#include "devtools/explore/Exploration.h"
#include "support/GeneratedBook.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Layout {
  Layout() : folder("explore_bench") {
    const fs::path fixtures = fs::path(SG_SOURCE_DIR) / "tests" / "tools" / "fixtures";
    problem = devtools::WriteLayoutBook(ReadFile(fixtures / "StoryBook.skeleton.xml"),
                                        devtools::ParseLayoutRecords(ReadFile(fixtures / "LAYOUT.md")), folder.Path());
  }
  bench::ScratchFolder folder;
  std::string problem;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_ExploreFullLayout(benchmark::State& state) {
  static const Layout layout;
  if (!layout.problem.empty()) {
    state.SkipWithError(layout.problem.c_str());
    return;
  }
  std::size_t playthroughs = 0;
  std::size_t last = 0;
  for (auto _ : state) {
    devtools::StorySession session(layout.folder.Path());
    session.ReadBook();
    const devtools::Exploration e = devtools::Explore(session.Errors());
    last = e.playthroughs;
    playthroughs += e.playthroughs;
  }
  if (last != 12960) state.SkipWithError(("explored " + std::to_string(last) + " playthroughs, not 12960").c_str());
  state.counters["playthroughs_per_second"] =
      benchmark::Counter(static_cast<double>(playthroughs), benchmark::Counter::kIsRate);
  state.counters["peak_rss_mb"] = PeakMegabytes();
}

void BM_CheckBundledContent(benchmark::State& state) {
  std::size_t findings = 0;
  for (auto _ : state) findings = devtools::CheckContent(fs::path(SG_SOURCE_DIR) / "content").size();
  state.counters["findings"] = static_cast<double>(findings);
}

}  // namespace

BENCHMARK(BM_ExploreFullLayout)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CheckBundledContent)->Unit(benchmark::kMillisecond);
