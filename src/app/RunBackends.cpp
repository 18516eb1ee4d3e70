#include "app/RunBackends.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <limits>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneTree.h"
#include "engine/sdl/MixerAudioOutput.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/sdl/WindowPresenter.h"

namespace app {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

// Installs the stop handlers for as long as a backend lives and puts the old ones back after.
class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGINT, &action, &oldInt_);
  }
  ~StopSignals() {
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
};

void WriteCapture(engine::Log& log, Backend& backend, engine::SceneTree& tree) {
  if (auto file = tree.App().TakePendingCapture()) {
    if (!backend.Screenshot(tree, *file))
      log.Error("SCREEN: could not capture the screen to \"" + file->string() + "\"");
    else
      log.Info("SCREEN: captured \"" + file->string() + "\"");
  }
}

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(engine::Log& log) : log_(log) {}

  void AfterFrame(engine::SceneTree& tree) override { WriteCapture(log_, *this, tree); }

  bool Screenshot(engine::SceneTree& tree, const std::filesystem::path& file) override {
    // Made on first use: runs that take no screenshot never start the renderer.
    if (!renderer_) renderer_ = std::make_unique<engine::sdl::SoftwareRenderer>(&log_);
    tree.BuildDrawList(frame_);
    renderer_->Draw(frame_);
    return renderer_->SavePng(file);
  }

  int RunWindow(engine::SceneTree&, const std::function<void()>&) override { return 1; }

 private:
  engine::Log& log_;
  StopSignals stopSignals_;
  std::unique_ptr<engine::sdl::SoftwareRenderer> renderer_;
  engine::render::DrawList frame_;
};

class WindowBackend final : public Backend {
 public:
  WindowBackend(engine::Log& log, std::unique_ptr<engine::sdl::WindowPresenter> window)
      : log_(log), window_(std::move(window)), audio_(&log) {}

  engine::AudioOutput* Audio() override { return &audio_; }

  void AfterFrame(engine::SceneTree& tree) override {
    for (const engine::InputEvent& event : window_->PollEvents()) tree.PushInput(event);
    FollowSleepTimeout(tree);
    tree.BuildDrawList(frame_);
    window_->Draw(frame_);
    WriteCapture(log_, *this, tree);
  }

  bool Screenshot(engine::SceneTree& tree, const std::filesystem::path& file) override {
    tree.BuildDrawList(frame_);
    window_->Draw(frame_);
    return window_->SavePng(file);
  }

  int RunWindow(engine::SceneTree& tree, const std::function<void()>& betweenFrames) override {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!tree.App().QuitRequested() && !StopSignal()) {
      for (const engine::InputEvent& event : window_->PollEvents()) tree.PushInput(event);
      const Uint64 now = SDL_GetPerformanceCounter();
      // A long stall (a dragged window, a debugger) must not jump game time.
      const float dt = std::clamp(static_cast<float>((now - last) / frequency), 0.0F, 0.1F);
      last = now;
      tree.Frame(dt);
      if (betweenFrames) betweenFrames();
      FollowSleepTimeout(tree);
      tree.BuildDrawList(frame_);
      window_->Draw(frame_);  // presents and waits for the display
      WriteCapture(log_, *this, tree);
    }
    Leave(tree);
    return StopSignal() ? StopExitCode(StopSignal()) : 0;
  }

 private:
  // The game's screen sleep: "never" holds the screen saver off (the boot
  // does so), the system's setting lets it work, which SDL would otherwise
  // hold off for as long as the window is open.
  void FollowSleepTimeout(engine::SceneTree& tree) {
    const int timeout = tree.App().sleepTimeout;
    if (timeout == appliedSleepTimeout_) return;
    appliedSleepTimeout_ = timeout;
    if (timeout == engine::Application::kNeverSleep)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }

  engine::Log& log_;
  std::unique_ptr<engine::sdl::WindowPresenter> window_;
  int appliedSleepTimeout_ = std::numeric_limits<int>::min();
  // After the window: SDL's own handlers, installed with its video, are put back before the video stops.
  StopSignals stopSignals_;
  engine::sdl::MixerAudioOutput audio_;
  engine::render::DrawList frame_;
};

}  // namespace

int StopSignal() { return stopSignal; }

int StopExitCode(int signal) { return 128 + signal; }

void Backend::Leave(engine::SceneTree& tree) {
  tree.SetPaused(true);
  if (engine::PreferenceStore* prefs = tree.Prefs()) prefs->Save();
}

std::unique_ptr<Backend> MakeHeadlessBackend(engine::Log& log) { return std::make_unique<HeadlessBackend>(log); }

std::unique_ptr<Backend> MakeWindowBackend(engine::Log& log, std::string& reason) {
  const engine::sdl::DisplayCheck display = engine::sdl::WindowPresenter::DisplayAvailable();
  if (!display.available) {
    reason = display.reason;
    return nullptr;
  }
  std::string error;
  auto window = engine::sdl::WindowPresenter::Open({}, &log, &error);
  if (!window) {
    reason = error;
    return nullptr;
  }
  return std::make_unique<WindowBackend>(log, std::move(window));
}

}  // namespace app
