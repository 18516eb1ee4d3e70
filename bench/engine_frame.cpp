// Frame cost of a scene of 500 objects with 50 running animators and 20
// routines: the frame update alone, and the update plus building the draw
// list. Also the memory the scene holds once loaded.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneTree.h"

// Live heap bytes, for the memory figure.
namespace {
// Changed by the replaced operator new and delete below, so it counts the heap use of the whole
// program and not just the scene's. Only the difference between two readings says something about
// the scene. It is atomic because those operators can run on several threads at once.
std::atomic<long long> gLiveBytes{0};
}

// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // malloc(0) may return null, which the next line would take for a failed allocation, so an empty
  // request asks for one byte.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  // The usable size can exceed the size asked for. Delete subtracts the same measure, so the two
  // cancel out for each block.
  gLiveBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  // The size has to be read before free, while the block is still valid.
  gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

class Pulse : public engine::ComponentOf<Pulse> {
 public:
  int beats = 0;
  void Start() override { StartRoutine("pulse", Beat()); }
  // Never returns: each beat waits 0.05 s, about three frames at the 1/60 s step, and then one
  // frame more.
  engine::Routine Beat() {
    for (;;) {
      co_await engine::WaitSeconds{0.05F};
      ++beats;
      co_await engine::NextFrame{};
    }
  }
};

std::string SceneText() {
  std::string s = "<Scene><Object name=\"Canvas\"><Rect stretch=\"true\"/><Image color=\"#202020\"/>";
  int objects = 1;
  // Rows stand in five columns: group 7 gets x = 2 * 100 - 200 = 0 and y = 1 * 90 - 400 = -310.
  for (int group = 0; group < 50; ++group) {
    // One animated row head with 8 children: 50 * 9 = 450 objects.
    s += "<Object name=\"Row" + std::to_string(group) + "\"><Rect pos=\"" + std::to_string(group % 5 * 100 - 200) +
         " " + std::to_string(group / 5 * 90 - 400) + "\" size=\"90 80\"/><Image color=\"#4060a0\"/>"
         "<Animator controller=\"Animators/Bench\"/>";
    for (int i = 0; i < 8; ++i) {
      s += "<Object name=\"Item" + std::to_string(i) + "\"><Rect pos=\"" + std::to_string(i * 10 - 40) +
           " 0\" size=\"8 8\"/>";
      s += i % 2 ? "<Text text=\"Item\" size=\"10\"/>" : "<Image color=\"#e0e0e0\"/>";
      s += "</Object>";
    }
    s += "</Object>";
    objects += 9;
  }
  // The count is 451 here (the canvas and 450 in rows), so 49 extras bring it to 500, and the
  // first 20 of them carry a Pulse.
  for (int i = 0; objects < 500; ++i, ++objects)
    s += "<Object name=\"Extra" + std::to_string(i) + "\"><Image color=\"#808080\"/>" +
         (i < 20 ? std::string("<Pulse/>") : std::string()) + "</Object>";
  return s + "</Object></Scene>";
}

struct BenchScene {
  BenchScene() {
    // The process id keeps two benchmark processes run at the same time out of each other's
    // folder.
    root = std::filesystem::temp_directory_path() / ("engine-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Scenes");
    std::filesystem::create_directories(root / "Animators");
    std::ofstream(root / "Scenes/BuildList.xml") << "<BuildList><Scene name=\"Bench\"/></BuildList>";
    std::ofstream(root / "Scenes/Bench.xml") << SceneText();
    // One controller serves all 50 rows, since each has a child named Item0 for the scale track.
    std::ofstream(root / "Animators/Bench.xml") << R"(<AnimatorController>
      <Clip name="Sway" length="1" loop="true">
        <Track property="position"><Key t="0" v="0 0"/><Key t="0.5" v="20 10"/><Key t="1" v="0 0"/></Track>
        <Track property="alpha"><Key t="0" v="1"/><Key t="0.5" v="0.5"/><Key t="1" v="1"/></Track>
        <Track path="Item0" property="scale"><Key t="0" v="1"/><Key t="1" v="2"/></Track>
      </Clip>
      <Layer default="Sway"><State name="Sway" clip="Sway"/></Layer>
    </AnimatorController>)";
    engine::RegisterEngineComponents(registry);
    registry.Register<Pulse>("Pulse");
    resources = std::make_unique<engine::ResourceLoader>(root);
    // Read after the registry and loader are set up, so sceneBytes leaves them out but includes
    // the tree, whatever loading keeps on the heap, and the first frame's allocations.
    const long long before = gLiveBytes.load();
    tree = std::make_unique<engine::SceneTree>(engine::SceneTree::Services{log, *resources, registry, nullptr, nullptr});
    tree->LoadBuildList();
    tree->LoadSceneNow("Bench");
    tree->Frame(1.0F / 60);
    sceneBytes = gLiveBytes.load() - before;
  }
  ~BenchScene() {
    tree.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root;
  engine::Log log;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::ResourceLoader> resources;
  // Declared after the log, registry and loader it is built from, so it is destroyed before them.
  std::unique_ptr<engine::SceneTree> tree;
  long long sceneBytes = 0;
};

void BM_FrameUpdate(benchmark::State& state) {
  BenchScene scene;
  for (auto _ : state) scene.tree->Frame(1.0F / 60);
  state.counters["objects"] = static_cast<double>(scene.tree->ObjectCount());
  state.counters["scene_KiB"] = static_cast<double>(scene.sceneBytes) / 1024.0;
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateAndDrawList(benchmark::State& state) {
  BenchScene scene;
  engine::render::DrawList list;
  for (auto _ : state) {
    scene.tree->Frame(1.0F / 60);
    scene.tree->BuildDrawList(list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  // The size of the last frame's list, not a sum over the iterations.
  state.counters["draw_commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_FrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
