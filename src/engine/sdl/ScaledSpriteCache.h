#pragma once
// Sprites already scaled and tinted, for software renderers. SDL's software
// blitter blends an unscaled, unmodulated picture several times faster than
// it scales or tints one while blending, and a story screen keeps most of its
// sprites still for many frames. A sprite is baked when it is asked for the
// second time with the same size and colour, so one that changes size every
// frame never pays for baking. Opacity is not part of what makes a bake: a
// fading sprite (a cover, a panel, a couple coming on stage) reuses one bake
// at every step of its fade instead of taking the slow scaled path each
// frame, and a sprite drawn again at the same part opacity gets that opacity
// baked into a copy of its own. The least recently used bakes go once their
// pixels pass the bound.
//
// Drawing straight into a surface (no renderer), the bakes stay surfaces and
// are run-length encoded: opaque runs are copied and see-through runs
// skipped, so only the soft edges of a cut-out picture are blended. SDL
// cannot fade a run-length encoded picture, so a fading sprite is drawn from
// a plain copy (the caller blends it, DirectBlend.h).

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlHandles.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine::sdl {

class ScaledSpriteCache {
 public:
  static constexpr std::size_t kDefaultPixelBound = 4u << 20;  // 16 MB of ARGB

  struct Baked {
    SDL_Texture* texture = nullptr;  // with a renderer
    SDL_Surface* surface = nullptr;  // without one
    // The opacity the caller still applies to the surface (BlitFaded); 255 to draw it as it is.
    Uint8 fade = 255;
    explicit operator bool() const { return texture || surface; }
  };

  // renderer: make textures of it; null: keep encoded surfaces.
  explicit ScaledSpriteCache(SDL_Renderer* renderer, std::size_t pixelBound = kDefaultPixelBound);

  // source must lie inside picture; empty when the caller should draw the
  // sprite itself (first sighting, or baking failed). A texture is ready to
  // draw with tint.a; a surface is drawn as it is unless `fade` says otherwise.
  Baked Get(SDL_Surface* picture, const SDL_Rect& source, int width, int height, render::Color tint,
            bool opaque);
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    bool opaque = false;
    TextureHandle texture;
    SurfaceHandle surface;  // run-length encoded, drawn at full opacity
    SurfaceHandle faded;    // a plain copy, for a sprite whose opacity changes from draw to draw
    SurfaceHandle steady;   // run-length encoded with steadyAlpha baked in
    Uint8 steadyAlpha = 255;
    Uint8 lastPartAlpha = 255;  // the opacity of the last draw that was not at full opacity
    std::size_t pixels = 0;
  };
  Baked Ready(Entry& entry, Uint8 alpha);
  SDL_Surface* Copy(Entry& entry, SurfaceHandle& slot, Uint8 alpha);

  SDL_Renderer* renderer_;
  std::size_t pixelBound_;
  std::size_t pixels_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::unordered_set<std::string> seen_;
};

}  // namespace engine::sdl
