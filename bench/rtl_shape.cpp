#include <benchmark/benchmark.h>

#include <string>

#include "platform/rtl/RightToLeft.h"

namespace {

// A typical story bubble row, and a whole long line as a worst case.
const std::string kRow = "من پژوهشگر هستم و عمري 25 سنة، السلام عليكم";

void BM_ShapeRow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::ShapeRightToLeft(kRow));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRow.size()));
}
BENCHMARK(BM_ShapeRow);

void BM_ShapeLongLine(benchmark::State& state) {
  std::string line;
  for (int i = 0; i < 40; ++i) line += kRow + " ";
  for (auto _ : state) benchmark::DoNotOptimize(platform::ShapeRightToLeft(line));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ShapeLongLine);

}  // namespace
