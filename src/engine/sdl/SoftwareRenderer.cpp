/*
 * Draws frames through an SDL software renderer into a memory surface, which can then be saved as
 * PNG or read pixel by pixel. Draw checks the size, lets Resize rebuild the surface, renderer and
 * drawer when the size changed, and presents so that the pixels are in place. Saving and pixel
 * reads need a drawn frame; text measuring goes straight to the font cache and works before one.
 */
#include "engine/sdl/SoftwareRenderer.h"

#include "engine/log/Log.h"

#include <SDL_image.h>

#include <cstring>

namespace engine::sdl {

SoftwareRenderer::SoftwareRenderer(Log* log) : log_(log), fonts_(log) {}

bool SoftwareRenderer::Resize(int width, int height) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  // The drawer goes first because it works with the renderer, and the renderer before the surface
  // it draws into.
  drawer_.reset();
  renderer_.reset();
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  // Covers both failures, since without a surface the renderer is still null from the reset above.
  // Dropping the surface makes the next call with this size try again instead of returning early.
  if (!renderer_) {
    if (log_) log_->Error(std::string("RENDER: Failed to create the off-screen frame: ") + SDL_GetError());
    surface_.reset();
    return false;
  }
  drawer_ = std::make_unique<FrameDrawer>(renderer_.get(), fonts_, log_, surface_.get());
  return true;
}

void SoftwareRenderer::Draw(const render::DrawList& frame) {
  if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxSide || frame.height > kMaxSide) {
    if (log_)
      log_->Error("RENDER: Frame size " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                  " is out of range, frame skipped");
    return;
  }
  if (!Resize(frame.width, frame.height)) return;
  drawer_->Draw(frame);
  SDL_RenderPresent(renderer_.get());  // runs the queued commands into the surface
  drawn_ = true;
}

bool SoftwareRenderer::SavePng(const std::filesystem::path& file) {
  // drawn_ stays true when a later resize fails, so the surface is checked as well.
  if (!drawn_ || !surface_) {
    if (log_) log_->Error("RENDER: [" + file.string() + "] No frame drawn yet, nothing to save");
    return false;
  }
  if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) {
    if (log_) log_->Error("RENDER: [" + file.string() + "] Failed to save frame: " + IMG_GetError());
    return false;
  }
  return true;
}

float SoftwareRenderer::Width(const std::string& font, int size, const std::string& utf8) {
  return fonts_.Width(font, size, utf8);
}

float SoftwareRenderer::LineHeight(const std::string& font, int size) { return fonts_.LineHeight(font, size); }

render::Color SoftwareRenderer::PixelAt(int x, int y) const {
  if (!drawn_ || !surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  Uint32 value = 0;
  // Copied bytewise into a Uint32, then unpacked by the surface's own format, so the channel order
  // is not assumed here.
  std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
  render::Color c;
  SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace engine::sdl
