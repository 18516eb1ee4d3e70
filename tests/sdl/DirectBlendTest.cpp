// The frame surface's own blends give what SDL's blitters give, within two levels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sdl/DirectBlend.h"
#include "engine/sdl/SdlHandles.h"

namespace {

using engine::render::Color;
using engine::sdl::SurfaceHandle;

// A target with every mix of colour and alpha across it.
SurfaceHandle Gradient(int w, int h, bool seeThrough) {
  SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The pitch is in bytes and may exceed the row's width, so it is divided by 4 to step in
      // 32-bit pixels.
      auto* p = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4) + x;
      const Uint8 a = seeThrough ? static_cast<Uint8>((x * 7 + y * 3) % 256) : 255;
      *p = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 5), static_cast<Uint8>(y * 9), static_cast<Uint8>(x ^ y), a);
    }
  return s;
}

// The largest gap in any one channel, alpha included, over the area of a; b must be at least as
// large. Each surface is read through its own pitch and format.
int LargestDifference(const SDL_Surface& a, const SDL_Surface& b) {
  int largest = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      Uint8 c[2][4];
      const SDL_Surface* both[2] = {&a, &b};
      for (int i = 0; i < 2; ++i)
        SDL_GetRGBA(static_cast<const Uint32*>(both[i]->pixels)[y * (both[i]->pitch / 4) + x], both[i]->format, &c[i][0],
                    &c[i][1], &c[i][2], &c[i][3]);
      for (int k = 0; k < 4; ++k) largest = std::max(largest, std::abs(c[0][k] - c[1][k]));
    }
  return largest;
}

TEST(DirectBlend, AFillBlendsAsSdlsRendererDoes) {
  // Alphas 1 and 254 sit next to the ends of the range, where a rounding slip could turn a faint
  // fill into none or a nearly solid one into solid.
  for (const Color colour : {Color{20, 16, 28, 153}, Color{255, 255, 255, 1}, Color{0, 0, 0, 254}, Color{200, 40, 90, 128}}) {
    SCOPED_TRACE(static_cast<int>(colour.a));
    SurfaceHandle ours = Gradient(64, 48, false);
    SurfaceHandle sdls = Gradient(64, 48, false);
    // Reaches past the left and bottom edges: of the 64 by 48 target only columns 0 to 54 and rows
    // 3 to 47 may change, and the comparison covers the untouched rest too.
    engine::sdl::FillBlended(*ours, {-5, 3, 60, 100}, colour);
    engine::sdl::RendererHandle renderer(SDL_CreateSoftwareRenderer(sdls.get()));
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), colour.r, colour.g, colour.b, colour.a);
    const SDL_Rect area{-5, 3, 60, 100};
    SDL_RenderFillRect(renderer.get(), &area);
    // SDL may queue drawing commands, so the fill has to be flushed to the surface before its
    // pixels are read.
    SDL_RenderPresent(renderer.get());
    EXPECT_LE(LargestDifference(*ours, *sdls), 2);  // SDL truncates each product, these round
  }
}

TEST(DirectBlend, AFadedPictureBlendsAsSdlsBlitDoes) {
  SurfaceHandle picture = Gradient(40, 30, true);
  for (const Uint8 alpha : {Uint8{14}, Uint8{128}, Uint8{250}}) {
    SCOPED_TRACE(static_cast<int>(alpha));
    SurfaceHandle ours = Gradient(64, 48, false);
    SurfaceHandle sdls = Gradient(64, 48, false);
    // The size comes from the picture. At 30, -4 its top four rows and its last six columns fall
    // outside the target.
    engine::sdl::BlitFaded(*picture, *ours, {30, -4, 0, 0}, alpha);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    // SDL multiplies this into each pixel's own alpha: 128 on a pixel of 128 gives about 64.
    SDL_SetSurfaceAlphaMod(picture.get(), alpha);
    // Made anew on each pass because SDL_BlitSurface writes the clipped rectangle back into it.
    SDL_Rect at{30, -4, 0, 0};
    SDL_BlitSurface(picture.get(), nullptr, sdls.get(), &at);
    EXPECT_LE(LargestDifference(*ours, *sdls), 2);
  }
}

}  // namespace
