#pragma once
// Draws frames into an off-screen surface at the list's reference size. Needs
// no display and no video subsystem, which makes it the backend of the
// headless runner, the tests and the benchmarks.

#include "engine/render/DrawList.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/FrameDrawer.h"
#include "engine/sdl/SdlHandles.h"

#include <memory>

namespace engine {
class Log;
}

namespace engine::sdl {

class SoftwareRenderer final : public render::Renderer, public render::TextMeasurer {
 public:
  // Larger frames are refused; no phone screen needs one.
  static constexpr int kMaxSide = 8192;

  explicit SoftwareRenderer(Log* log = nullptr);

  void Draw(const render::DrawList& frame) override;
  bool SavePng(const std::filesystem::path& file) override;

  float Width(const std::string& font, int size, const std::string& utf8) override;
  float LineHeight(const std::string& font, int size) override;

  // The last frame's pixel; transparent black outside it or before any frame.
  render::Color PixelAt(int x, int y) const;
  int FrameWidth() const { return surface_ ? surface_->w : 0; }
  int FrameHeight() const { return surface_ ? surface_->h : 0; }
  const FrameDrawer* Drawer() const { return drawer_.get(); }

 private:
  bool Resize(int width, int height);

  Log* log_;
  FontCache fonts_;
  // Members go in reverse order: textures, then their renderer, then its surface.
  SurfaceHandle surface_;
  RendererHandle renderer_;
  std::unique_ptr<FrameDrawer> drawer_;
  bool drawn_ = false;
};

}  // namespace engine::sdl
