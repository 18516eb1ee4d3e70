#pragma once
// The backends "storygame run" can use: headless (no window, silence, the
// software renderer for screenshots) and the window (SDL2).
//
// While a backend exists, SIGTERM and SIGINT only note that the run must
// stop (StopSignal()); the frame loops look at it between frames, tell the
// game it is going away (SceneTree::SetPaused(true), where the story saves
// its reading position) and commit the preference store.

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
  // The game is going away: components hear of the pause (the story saves
  // its reading position) and the store commits what is pending.
  static void Leave(engine::SceneTree& tree);
  // Runs until the window closes, the game quits or a stop signal arrives,
  // calling betweenFrames after every frame; returns the exit code.
  virtual int RunWindow(engine::SceneTree& tree, const std::function<void()>& betweenFrames) = 0;
};

// The signal that asked the run to stop, or 0.
int StopSignal();
// The exit code of a run stopped by that signal (128 + its number).
int StopExitCode(int signal);

std::unique_ptr<Backend> MakeHeadlessBackend(engine::Log& log);
// nullptr, with the reason in one line, when there is no display.
std::unique_ptr<Backend> MakeWindowBackend(engine::Log& log, std::string& reason);

}  // namespace app
