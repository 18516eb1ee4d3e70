#pragma once
// The backends "storygame run" can use: headless (no window, silence, the
// software renderer for screenshots) and the window.

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class AudioOutput;
class Log;
class SceneTree;
}  // namespace engine

namespace app {

class Backend {
 public:
  virtual ~Backend() = default;
  // Where audio sources play; nullptr for silence.
  virtual engine::AudioOutput* Audio() { return nullptr; }
  // After every scripted frame (captures requested by the game are written here).
  virtual void AfterFrame(engine::SceneTree& tree) = 0;
  // Draws the current frame to a PNG; empty when no renderer is available.
  virtual std::function<bool(const std::filesystem::path&)> Screenshotter(engine::SceneTree& tree) = 0;
  // Runs until the window closes or the game quits; returns the exit code.
  virtual int RunWindow(engine::SceneTree& tree, float step) = 0;
};

std::unique_ptr<Backend> MakeHeadlessBackend(engine::Log& log);
// nullptr when there is no display.
std::unique_ptr<Backend> MakeWindowBackend(engine::Log& log);

}  // namespace app
