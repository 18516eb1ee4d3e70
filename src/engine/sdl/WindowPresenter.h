#pragma once
// A real window showing the frames: portrait, the reference resolution scaled
// to fit with bars on the spare sides, accelerated with vsync when the system
// offers it. Frames are drawn at reference size into a target texture and
// then scaled onto the window, so screenshots and pointer positions are in
// reference pixels whatever the window size.
//
// Draw() also presents and paces by measured time (FramePacer): it sleeps
// until the next refresh of the display whenever presenting returned early,
// also when the renderer claims vsync, so the loop never spins. A frame that
// would put the same pixels on screen as the one shown (SamePixels) is
// neither drawn nor presented, unless the window was exposed, resized or
// lost its textures since.

#include "engine/render/DrawList.h"
#include "engine/render/InputEvent.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/FrameDrawer.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/InputTranslator.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlHandles.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace engine::sdl {

struct DisplayCheck {
  bool available = false;
  std::string reason;  // why not, in one line
};

struct WindowOptions {
  std::string title = "storygame";
  int referenceWidth = 540;
  int referenceHeight = 960;
  int windowWidth = 0;   // 0 = fit the display, keeping the reference shape
  int windowHeight = 0;
  bool vsync = true;
};

class WindowPresenter final : public render::Renderer, public render::TextMeasurer {
  struct Token {};

 public:
  // Whether a window would be seen: the run command refuses to run an
  // invisible game (dummy or off-screen video, no display server).
  static DisplayCheck DisplayAvailable();

  // Null with *error set when no window could be made.
  static std::unique_ptr<WindowPresenter> Open(const WindowOptions& options, Log* log, std::string* error);

  WindowPresenter(Token, Log* log);
  ~WindowPresenter() override;
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  void Draw(const render::DrawList& frame) override;
  bool SavePng(const std::filesystem::path& file) override;
  float Width(const std::string& font, int size, const std::string& utf8) override;
  float LineHeight(const std::string& font, int size) override;

  // Everything that happened since the last call, in order.
  std::vector<InputEvent> PollEvents();

  bool VSync() const { return vsync_; }
  const std::string& RendererName() const { return rendererName_; }
  // Where the frame sits in the window, in window units (those of mouse events).
  Letterbox WindowLetterbox() const;

 private:
  bool Start(const WindowOptions& options, std::string* error);
  bool EnsureTarget(int width, int height);
  void Pace();

  Log* log_;
  bool videoStarted_ = false;
  FontCache fonts_;
  // Members go in reverse order: textures, renderer, window.
  WindowHandle window_;
  RendererHandle renderer_;
  TextureHandle target_;
  std::unique_ptr<FrameDrawer> drawer_;
  InputTranslator input_;
  int frameWidth_ = 540, frameHeight_ = 960;
  bool drawn_ = false;
  bool redraw_ = true;        // the window needs a fresh frame whatever the scene draws
  render::DrawList shown_;    // the frame on screen
  bool vsync_ = false;
  std::string rendererName_;
  FramePacer pacer_{0, false};
};

}  // namespace engine::sdl
