/*
 * Shows frames in a resizable window and collects its input. Each new frame is drawn at its own
 * size into a texture, which is then scaled into the letterboxed area of the window, so drawing
 * does not depend on the window's size. Open must succeed before anything else is called, as Start
 * creates the video system, window, renderer, target and drawer in that order. Draw skips frames
 * equal to the one shown, and PollEvents sets redraw_ when the screen contents may be lost, which
 * forces the next Draw to paint.
 */
#include "engine/sdl/WindowPresenter.h"

#include "engine/log/Log.h"
#include "engine/sdl/SamePixels.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::sdl {
namespace {

// Leaves room for title bar and task bar around a window fitted to the display.
constexpr float kDisplayShare = 0.9f;

// A size given in full is kept; if either side is missing, both are replaced. The reference size
// is the fallback when the display's bounds cannot be read.
void FitToDisplay(WindowOptions& options) {
  if (options.windowWidth > 0 && options.windowHeight > 0) return;
  options.windowWidth = options.referenceWidth;
  options.windowHeight = options.referenceHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const Letterbox fit = Letterbox::Fit(static_cast<int>(static_cast<float>(usable.w) * kDisplayShare),
                                       static_cast<int>(static_cast<float>(usable.h) * kDisplayShare),
                                       options.referenceWidth, options.referenceHeight);
  // At a scale of 0.5 a 1080x1920 reference opens as 540x960. The floor of 1 keeps a tiny scale
  // from truncating a side to 0.
  options.windowWidth = std::max(1, static_cast<int>(static_cast<float>(options.referenceWidth) * fit.scale));
  options.windowHeight = std::max(1, static_cast<int>(static_cast<float>(options.referenceHeight) * fit.scale));
}

}  // namespace

// Starts the video system just long enough to learn which driver SDL picks, then stops it again,
// so Start has to initialise it anew.
DisplayCheck WindowPresenter::DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  // Asked before starting SDL's video: probing for a display without one
  // prints the drivers' own complaints, and the answer must be one line.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    return {false, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return {false, std::string("no display: the video system could not start (") + SDL_GetError() + ")"};
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // Copied before the subsystem is shut down, because the name belongs to the driver.
  const std::string name = driver ? driver : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (name == "dummy" || name == "offscreen") {
    return {false, "no display: the video driver is \"" + name + "\", a window would not be seen"};
  }
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL_VIDEODRIVER alone gets past the first test, so the display variables are asked for again
  // here.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    return {false, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
  }
#endif
  return {true, {}};
}

// Returns null on failure and puts the reason in error, if given. Whatever a failed Start had
// already created is released by the destructor.
std::unique_ptr<WindowPresenter> WindowPresenter::Open(const WindowOptions& options, Log* log, std::string* error) {
  auto presenter = std::make_unique<WindowPresenter>(Token{}, log);
  std::string reason;
  if (!presenter->Start(options, &reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  return presenter;
}

WindowPresenter::WindowPresenter(Token, Log* log) : log_(log), fonts_(log) {}

// Each step depends on the ones after it: the drawer and target belong to the renderer, the
// renderer to the window, and the window to the video system. SDL counts subsystem starts, so the
// quit is made only if Start's own init succeeded.
WindowPresenter::~WindowPresenter() {
  drawer_.reset();
  target_.reset();
  renderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Here error must not be null, as failures write to it directly.
bool WindowPresenter::Start(const WindowOptions& requested, std::string* error) {
  WindowOptions options = requested;
  if (options.referenceWidth <= 0 || options.referenceHeight <= 0) {
    *error = "reference size " + std::to_string(options.referenceWidth) + "x" +
             std::to_string(options.referenceHeight) + " is not a size";
    return false;
  }
  // The back button reaches us as a key instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("the video system could not start: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // Needs the video system running, since it asks for the display's bounds.
  FitToDisplay(options);
  frameWidth_ = options.referenceWidth;
  frameHeight_ = options.referenceHeight;

  // With high DPI allowed, the output in pixels can be larger than the window's size. Draw
  // therefore asks for the renderer's output size, while input is mapped with the window's size.
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options.windowWidth, options.windowHeight,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    *error = std::string("the window could not be created: ") + SDL_GetError();
    return false;
  }

  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                             (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, accelerated));
  // Frames are drawn into a texture first, so an accelerated renderer without target support is no
  // use and the software one is tried instead.
  if (renderer_ && !SDL_RenderTargetSupported(renderer_.get())) renderer_.reset();
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    *error = std::string("no renderer for the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  rendererName_ = info.name ? info.name : "";
  // Read back from the renderer, because vsync may be refused and the software fallback does not
  // ask for it.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  SDL_DisplayMode mode{};
  int refresh = 60;
  if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
  // The interval is in performance counter ticks: at 1,000,000,000 ticks a second and 60 Hz it is
  // 16,666,666.
  pacer_ = FramePacer(SDL_GetPerformanceFrequency() / static_cast<Uint64>(refresh), vsync_);

  // The frame size is already set above, but target_ is still null, so this does create the
  // texture.
  if (!EnsureTarget(frameWidth_, frameHeight_)) {
    *error = std::string("no frame texture for the window: ") + SDL_GetError();
    return false;
  }
  drawer_ = std::make_unique<FrameDrawer>(renderer_.get(), fonts_, log_);
  if (log_) {
    log_->Info("WINDOW: " + std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight) +
               ", renderer " + rendererName_ + (vsync_ ? ", vsync" : "") + ", paced to " + std::to_string(refresh) +
               " Hz");
  }
  return true;
}

// Keeps the target when the size is unchanged. The new size is recorded only once the texture
// exists.
bool WindowPresenter::EnsureTarget(int width, int height) {
  if (target_ && width == frameWidth_ && height == frameHeight_) return true;
  target_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!target_) return false;
  frameWidth_ = width;
  frameHeight_ = height;
  // A new texture holds no frame yet, so SavePng must refuse and Draw must not skip, even for a
  // list equal to shown_.
  drawn_ = false;
  // The finished frame replaces what lies under it, whatever alpha its pixels ended up with.
  SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target_.get(), SDL_ScaleModeLinear);
  return true;
}

void WindowPresenter::Draw(const render::DrawList& frame) {
  if (frame.width <= 0 || frame.height <= 0 || frame.width > 8192 || frame.height > 8192) {
    if (log_)
      log_->Error("RENDER: Frame size " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                  " is out of range, frame skipped");
    return;
  }
  if (!EnsureTarget(frame.width, frame.height)) {
    if (log_) log_->Error(std::string("RENDER: Failed to make the frame texture: ") + SDL_GetError());
    return;
  }
  // Skipping needs a drawn target, no pending redraw and an equal list. It still paces, or a
  // caller looping over a still screen would spin at full speed.
  if (drawn_ && !redraw_ && SamePixels(frame, shown_)) {
    Pace();
    return;
  }
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderTarget(r, target_.get());
  drawer_->Draw(frame);
  // Back to the window, so the clear and copy below do not land in the frame texture.
  SDL_SetRenderTarget(r, nullptr);
  drawn_ = true;
  redraw_ = false;
  // Kept as a copy, for the next call to compare against.
  shown_ = frame;

  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(r, &outW, &outH);
  const Letterbox box = Letterbox::Fit(outW, outH, frameWidth_, frameHeight_);
  // A 400x300 frame at scale 2 fills 800x600, starting at box.x and box.y.
  const SDL_FRect dest{box.x, box.y, static_cast<float>(frameWidth_) * box.scale,
                       static_cast<float>(frameHeight_) * box.scale};
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  // The back buffer's contents are undefined after a present, so the bars around the frame are
  // painted black each time.
  SDL_RenderClear(r);
  SDL_RenderCopyF(r, target_.get(), nullptr, &dest);
  SDL_RenderPresent(r);
  Pace();
}

void WindowPresenter::Pace() {
  const Uint64 wait = pacer_.Wait(SDL_GetPerformanceCounter());
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // Ticks to milliseconds, rounded to nearest. At 1,000,000,000 ticks a second, 16,666,666 ticks
  // become 17 ms, while 400,000 ticks become 0 and skip the delay.
  const Uint64 ms = (wait * 1000 + frequency / 2) / frequency;
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

// Saves the frame at its own size, without the window's scaling or bars.
bool WindowPresenter::SavePng(const std::filesystem::path& file) {
  if (!drawn_) {
    if (log_) log_->Error("RENDER: [" + file.string() + "] No frame drawn yet, nothing to save");
    return false;
  }
  SurfaceHandle shot(SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_ARGB8888));
  bool ok = shot != nullptr;
  if (ok) {
    // SDL reads pixels from the current target, so the frame texture is bound for the read and the
    // window restored whether or not it worked.
    SDL_SetRenderTarget(renderer_.get(), target_.get());
    ok = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(renderer_.get(), nullptr);
  }
  if (ok) ok = IMG_SavePNG(shot.get(), file.c_str()) == 0;
  if (!ok && log_) log_->Error("RENDER: [" + file.string() + "] Failed to save frame: " + SDL_GetError());
  return ok;
}

float WindowPresenter::Width(const std::string& font, int size, const std::string& utf8) {
  return fonts_.Width(font, size, utf8);
}

float WindowPresenter::LineHeight(const std::string& font, int size) { return fonts_.LineHeight(font, size); }

// Uses window units rather than output pixels, matching the box PollEvents builds for input.
Letterbox WindowPresenter::WindowLetterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return Letterbox::Fit(w, h, frameWidth_, frameHeight_);
}

std::vector<InputEvent> WindowPresenter::PollEvents() {
  std::vector<InputEvent> events;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const Letterbox box = Letterbox::Fit(w, h, frameWidth_, frameHeight_);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
      // Every texture of the renderer is gone; load pictures and text again.
      drawer_ = std::make_unique<FrameDrawer>(renderer_.get(), fonts_, log_);
      // EnsureTarget returns early while a target of the same size exists, so the lost one is
      // dropped first. The rebuild also clears drawn_.
      target_.reset();
      EnsureTarget(frameWidth_, frameHeight_);
      redraw_ = true;
      continue;
    }
    // Exposed, resized, shown again, or the frame texture's contents lost: what is on screen may be gone.
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET) redraw_ = true;
    auto translated = input_.Translate(event, box, w, h);
    // Events without an engine counterpart are dropped here, after they had their chance to set
    // redraw_.
    if (!translated) continue;
    // Closing the last window reports both its close and the quit it causes.
    const bool repeatQuit = std::holds_alternative<QuitEvent>(*translated) && !events.empty() &&
                            std::holds_alternative<QuitEvent>(events.back());
    // Only a quit directly after another in this batch is dropped; quits from separate calls are
    // both reported.
    if (!repeatQuit) events.push_back(std::move(*translated));
  }
  return events;
}

}  // namespace engine::sdl
