#include "app/RunBackends.h"

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneTree.h"

namespace app {

namespace {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(engine::Log& log) : log_(log) {}

  void AfterFrame(engine::SceneTree& tree) override {
    if (auto file = tree.App().TakePendingCapture()) {
      auto shoot = Screenshotter(tree);
      if (!shoot || !shoot(*file)) log_.Error("SCREEN: could not capture the screen to \"" + file->string() + "\"");
    }
  }

  std::function<bool(const std::filesystem::path&)> Screenshotter(engine::SceneTree&) override { return {}; }

  int RunWindow(engine::SceneTree&, float) override { return 1; }

 private:
  engine::Log& log_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(engine::Log& log) { return std::make_unique<HeadlessBackend>(log); }

std::unique_ptr<Backend> MakeWindowBackend(engine::Log&) { return nullptr; }

}  // namespace app
