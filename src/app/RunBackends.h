#pragma once
// The backends "storygame run" can use: headless (no window, silence, the
// software renderer for screenshots) and the window (SDL2).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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
  // After every scripted frame: presents it (window) and writes captures the game asked for.
  virtual void AfterFrame(engine::SceneTree& tree) = 0;
  // Draws the current frame to a PNG; false when that failed.
  virtual bool Screenshot(engine::SceneTree& tree, const std::filesystem::path& file) = 0;
  // Runs until the window closes or the game quits; returns the exit code.
  virtual int RunWindow(engine::SceneTree& tree) = 0;
};

std::unique_ptr<Backend> MakeHeadlessBackend(engine::Log& log);
// nullptr, with the reason in one line, when there is no display.
std::unique_ptr<Backend> MakeWindowBackend(engine::Log& log, std::string& reason);

}  // namespace app
