/*
 * Blends ARGB pixels two channels at a time, with red and blue in one word and alpha and green in
 * another, each in a 16-bit lane that has room for a product of two bytes. FillBlended and
 * BlitFaded clip their area and hand each pixel to Over, which weighs source against target and
 * divides through Div255. Neither of them looks at the pixel format, so callers have to ask
 * DirectlyBlendable first; ScaleAlpha asks it itself.
 */
#include "engine/sdl/DirectBlend.h"

#include <cstddef>
#include <cstdint>

namespace engine::sdl {
namespace {

constexpr std::uint32_t kLanes = 0x00FF00FFU;

// Both 16-bit lanes (each at most 255 * 255) divided by 255, rounded.
inline std::uint32_t Div255(std::uint32_t lanes) {
  lanes += 0x00800080U;
  // Adding x >> 8 before the final shift turns a division by 256 into one by 255: 200 * 128 =
  // 25600 gives 100. The largest lane reaches 65025 + 128 + 254 = 65407, so nothing carries into
  // its neighbour.
  return ((lanes + ((lanes >> 8) & kLanes)) >> 8) & kLanes;
}

// One pixel of source colour (rb, ag lanes already times `a`) over target, keeping (255 - a) of the target.
inline std::uint32_t Over(std::uint32_t target, std::uint32_t sourceRb, std::uint32_t sourceAg, std::uint32_t keep) {
  // The two weights add up to 255, so a lane stays within 255 * 255. Source 200 over target 100
  // with a = 128 is (25600 + 12700) / 255, rounded to 150.
  const std::uint32_t rb = Div255((target & kLanes) * keep + sourceRb);
  const std::uint32_t ag = Div255(((target >> 8) & kLanes) * keep + sourceAg);
  return rb | (ag << 8);
}

inline std::uint32_t* Row(SDL_Surface& surface, int y) {
  // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
  // the cast.
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

inline const std::uint32_t* Row(const SDL_Surface& surface, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

}  // namespace

bool DirectlyBlendable(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_ARGB8888 && !(surface.flags & SDL_RLEACCEL) && surface.pixels;
}

void FillBlended(SDL_Surface& target, SDL_Rect area, render::Color colour) {
  const SDL_Rect whole{0, 0, target.w, target.h};
  if (!SDL_IntersectRect(&area, &whole, &area)) return;
  const std::uint32_t a = colour.a, keep = 255 - a;
  const std::uint32_t sourceRb = ((std::uint32_t{colour.r} << 16) | colour.b) * a;
  // The alpha lane takes 255 as its source value, so an opaque target stays at 255 whatever `a`
  // is.
  const std::uint32_t sourceAg = ((255U << 16) | colour.g) * a;
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint32_t* row = Row(target, y) + area.x;
    for (int x = 0; x < area.w; ++x) row[x] = Over(row[x], sourceRb, sourceAg, keep);
  }
}

void BlitFaded(const SDL_Surface& picture, SDL_Surface& target, SDL_Rect at, Uint8 alpha) {
  SDL_Rect area{at.x, at.y, picture.w, picture.h};
  const SDL_Rect whole{0, 0, target.w, target.h};
  if (!SDL_IntersectRect(&area, &whole, &area)) return;
  // The part cut off at the left or top is skipped in the picture too: at.x = -10 gives area.x = 0
  // and fromX = 10.
  const int fromX = area.x - at.x, fromY = area.y - at.y;
  for (int y = 0; y < area.h; ++y) {
    const std::uint32_t* source = Row(picture, fromY + y) + fromX;
    std::uint32_t* row = Row(target, area.y + y) + area.x;
    for (int x = 0; x < area.w; ++x) {
      const std::uint32_t p = source[x];
      const std::uint32_t a = Div255((p >> 24) * alpha) & 0xFFU;
      // Blending with 0 would give the target back unchanged, so clear pixels are passed over.
      if (a == 0) continue;
      const std::uint32_t sourceRb = (p & kLanes) * a;
      // The picture's alpha is already in `a`; 255 takes its place here so that it is not applied
      // twice.
      const std::uint32_t sourceAg = (((p >> 8) & 0xFFU) | (255U << 16)) * a;
      row[x] = Over(row[x], sourceRb, sourceAg, 255 - a);
    }
  }
}

void ScaleAlpha(SDL_Surface& surface, Uint8 alpha) {
  if (alpha == 255 || !DirectlyBlendable(surface)) return;
  for (int y = 0; y < surface.h; ++y) {
    std::uint32_t* row = Row(surface, y);
    for (int x = 0; x < surface.w; ++x) {
      const std::uint32_t a = Div255((row[x] >> 24) * alpha) & 0xFFU;
      // Colour bytes stay as they are, since alpha is not multiplied into them. Calls add up: 128
      // applied twice takes 255 to 128 and then to 64.
      row[x] = (row[x] & 0x00FFFFFFU) | (a << 24);
    }
  }
}

}  // namespace engine::sdl
