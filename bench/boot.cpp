// The boot of the bundled game headless, from the loading scene until the
// scene at build index 1 (the main menu's place) is in: the start-ad time
// set to 0, the desktop host with its overlays, and the connectivity check
// answered by a loopback server (tests/net/date_server.py) through libcurl,
// as a window run checks; the system's network is taken as up. Each frame is
// timed on its own (the frame and the host's messages after it).
//
// Counters: the boot's wall time and frames, the longest frame while the
// next scene loads in the background (a frame budget of 16.7 ms at 60 Hz)
// over every boot and in a typical one (the median boot's),
// the longest frame of the boot, and the longest first frame of the scene
// that came in (where its components start).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "../tests/net/LoopbackServer.h"
#include "chapters/ChapterRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/scene/SceneTree.h"
#include "native/MoxalineCMS.h"
#include "native/NativeRun.h"
#include "platform/net/Connectivity.h"
#include "playback/PlaybackRegistry.h"
#include "playback/driver/StorySceneFiles.h"
#include "shell/InternetManager.h"
#include "shell/ShellRegistry.h"
#include "shell/StartLoading.h"
#include "support/HeadlessGame.h"
#include "support/StoryServices.h"

namespace {

constexpr float kStep = 1.0F / 60.0F;

// The network up, and the check a real GET to the loopback server.
class LoopbackConnectivity final : public platform::net::ConnectivitySource {
 public:
  bool NetworkUp() const override { return true; }
  std::unique_ptr<platform::net::ConnectivityCheck> StartCheck(const std::string& address) override {
    return curl_.StartCheck(address);
  }

 private:
  platform::net::CurlConnectivity curl_;
};

void BM_BootToTheMainMenu(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  nettest::LoopbackServer server;
  if (!server.Running()) {
    state.SkipWithError("the loopback server (python3 tests/net/date_server.py) did not start");
    return;
  }
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  game::RegisterShellComponents(registry);
  game::RegisterChapterComponents(registry);
  game::RegisterPlaybackComponents(registry);

  double bootMs = 0, longestLoading = 0, longest = 0, firstFrame = 0;
  std::vector<double> runLongestLoading;
  long frames = 0, runs = 0;
  for (auto _ : state) {
    bench::AttachedStory story(bench::BundledOrFixtureContent());
    auto lines = std::make_shared<engine::MemoryLogSink>();
    story.log.AddSink(lines);
    engine::SceneTree tree({story.log, story.resources, registry, story.prefs.get(), nullptr});
    tree.LoadBuildList();
    game::InstallStorySceneFiles(tree);
    game::NativeRun native({tree, story.resources, story.log, std::nullopt, true,
                            {{"startAdTime", "0"},
                             {"desktopStartAdSeconds", "0"},
                             {"connectivityCheckAddress", server.Url("/date")}},
                            nullptr});
    platform::net::SetConnectivitySource(std::make_unique<LoopbackConnectivity>());

    double runLoading = 0;
    const Clock::time_point start = Clock::now();
    tree.LoadSceneNow("Loading");
    for (int frame = 0; frame < 600 && tree.ActiveScene().buildIndex != game::StartLoading::kMenuBuildIndex; ++frame) {
      engine::SceneObject* canvas = tree.Find("Canvas");
      auto* boot = canvas ? canvas->GetComponent<game::StartLoading>() : nullptr;
      const bool loading = boot && boot->asyncOperation;
      const Clock::time_point before = Clock::now();
      tree.Frame(kStep);
      native.BetweenFrames();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
      longest = std::max(longest, ms);
      if (loading) runLoading = std::max(runLoading, ms);
      ++frames;
    }
    bootMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    longestLoading = std::max(longestLoading, runLoading);
    runLongestLoading.push_back(runLoading);
    if (tree.ActiveScene().buildIndex != game::StartLoading::kMenuBuildIndex) {
      state.SkipWithError("the boot did not reach build index 1 within 10 s of game time");
      return;
    }
    // The first frame of the scene that came in: its components start (a menu fills its row).
    const Clock::time_point before = Clock::now();
    tree.Frame(kStep);
    native.BetweenFrames();
    firstFrame = std::max(firstFrame, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    // The first check of the scene that came in is answered by the loopback server.
    // A loopback reply takes real time, whatever the frames: wait up to 2 s of it.
    const Clock::time_point asked = Clock::now();
    while (!lines->Contains("Has Internet") && Clock::now() - asked < std::chrono::seconds(2)) {
      tree.Frame(kStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!lines->Contains("Has Internet")) {
      state.SkipWithError("the loopback server did not answer the connectivity check");
      return;
    }
    ++runs;
  }
  const double n = static_cast<double>(std::max(runs, 1L));
  state.counters["boot_ms"] = bootMs / n;
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["max_frame_ms_loading"] = longestLoading;
  std::sort(runLongestLoading.begin(), runLongestLoading.end());
  state.counters["typical_max_frame_ms_loading"] =
      runLongestLoading.empty() ? 0 : runLongestLoading[runLongestLoading.size() / 2];
  state.counters["max_frame_ms"] = longest;
  state.counters["first_frame_ms"] = firstFrame;
  state.SetLabel(bench::BundledOrFixtureContent().filename().string());
}
BENCHMARK(BM_BootToTheMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
