// The window loop's pacing: one frame per refresh whatever the renderer claims.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/FramePacer.h"

namespace {

using engine::sdl::FramePacer;

constexpr std::uint64_t kPeriod = 1000;  // ticks per refresh

// Presents that each take `took` ticks (work plus the present itself); the waits of the later frames.
std::vector<std::uint64_t> Waits(bool vsync, std::uint64_t took, int frames) {
  FramePacer pacer(kPeriod, vsync);
  std::vector<std::uint64_t> waits;
  std::uint64_t now = 5000;
  for (int i = 0; i < frames; ++i) {
    const std::uint64_t wait = pacer.Wait(now);
    if (i > 0) waits.push_back(wait);
    now += wait + took;
  }
  return waits;
}

TEST(FramePacer, WaitsOutTheRefreshWheneverPresentingReturnedEarly) {
  struct Case {
    const char* what;
    bool vsync;
    std::uint64_t took;
    std::uint64_t wait;
  };
  const Case cases[] = {
      {"vsync that waits", true, kPeriod, 0},
      {"vsync that waits, a little early", true, kPeriod - 100, 0},
      {"vsync that does not wait", true, 30, kPeriod - 30},
      {"no vsync, a quick frame", false, 200, kPeriod - 200},
      {"no vsync, a slow frame", false, 3 * kPeriod, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::uint64_t wait : Waits(c.vsync, c.took, 10)) EXPECT_EQ(wait, c.wait);
  }
}

TEST(FramePacer, AStallStartsAfreshInsteadOfRushingFrames) {
  FramePacer pacer(kPeriod, true);
  EXPECT_EQ(pacer.Wait(1000), 0U);
  EXPECT_EQ(pacer.Wait(1010), kPeriod - 10);
  EXPECT_EQ(pacer.Wait(50000), 0U);  // long after: no catching up
  EXPECT_EQ(pacer.Wait(50020), kPeriod - 20);
  EXPECT_EQ(FramePacer(0, false).Wait(7), 0U);  // no known refresh: no pacing
}

}  // namespace
