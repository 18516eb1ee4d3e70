#pragma once
// Helpers shared by the SDL backend tests: a scratch folder, pictures made at
// test time, and the box of pixels a draw changed.

#include "engine/render/DrawList.h"
#include "engine/sdl/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace engine::sdl::testing {

class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("sg_sdl_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "x"));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes a PNG whose pixels come from colour(x, y).
inline void WritePicture(const std::filesystem::path& file, int w, int h,
                         const std::function<render::Color(int, int)>& colour) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const render::Color c = colour(x, y);
      auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  }
  const int saved = IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  ASSERT_EQ(saved, 0) << IMG_GetError();
}

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
  bool empty() const { return x1 < x0; }
  float centreX() const { return (x0 + x1) / 2.0f; }
  float centreY() const { return (y0 + y1) / 2.0f; }
};

// The box around every pixel of the last frame that differs from background.
inline PixelBox Changed(const SoftwareRenderer& r, render::Color background) {
  PixelBox box{r.FrameWidth(), r.FrameHeight(), -1, -1};
  for (int y = 0; y < r.FrameHeight(); ++y) {
    for (int x = 0; x < r.FrameWidth(); ++x) {
      if (r.PixelAt(x, y) == background) continue;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x);
      box.y1 = std::max(box.y1, y);
    }
  }
  return box;
}

inline render::DrawList Frame(int w, int h, std::vector<render::DrawCommand> commands,
                              render::Color clear = {0, 0, 0, 255}) {
  render::DrawList list;
  list.width = w;
  list.height = h;
  list.clear = clear;
  list.commands = std::move(commands);
  return list;
}

}  // namespace engine::sdl::testing
