#include "engine/sdl/ScaledSpriteCache.h"

#include "engine/sdl/DirectBlend.h"


namespace engine::sdl {
namespace {

// Sightings of sprites never asked for again are forgotten in bulk past this.
constexpr std::size_t kSeenBound = 4096;

template <typename T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Opacity is left out: it is applied when drawing.
std::string KeyOf(const SDL_Surface* picture, const SDL_Rect& source, int width, int height, render::Color tint) {
  std::string key;
  key.reserve(48);
  Append(key, picture);
  for (int v : {source.x, source.y, source.w, source.h, width, height}) Append(key, v);
  for (Uint8 v : {tint.r, tint.g, tint.b}) Append(key, v);
  return key;
}

}  // namespace

ScaledSpriteCache::ScaledSpriteCache(SDL_Renderer* renderer, std::size_t pixelBound)
    : renderer_(renderer), pixelBound_(pixelBound) {}

ScaledSpriteCache::Baked ScaledSpriteCache::Get(SDL_Surface* picture, const SDL_Rect& source, int width,
                                                int height, render::Color tint, bool opaque) {
  if (!picture || width <= 0 || height <= 0) return {};
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (pixels > pixelBound_ / 4) return {};  // one huge bake would flush everything else

  std::string key = KeyOf(picture, source, width, height, tint);
  auto found = index_.find(key);
  if (found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    return Ready(*found->second, tint.a);
  }
  if (seen_.size() > kSeenBound) seen_.clear();
  if (seen_.insert(key).second) return {};
  seen_.erase(key);

  SurfaceHandle baked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!baked) return {};
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(picture, tint.r, tint.g, tint.b);
  SDL_Rect from = source;
  const int blitted = SDL_BlitScaled(picture, &from, baked.get(), nullptr);
  SDL_SetSurfaceColorMod(picture, 255, 255, 255);
  if (blitted != 0) return {};
  Entry entry;
  entry.key = key;
  entry.opaque = opaque;
  entry.lastPartAlpha = tint.a;  // a sprite first baked part transparent is taken as staying so
  entry.pixels = pixels;
  if (renderer_) {
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, baked.get()));
    if (!entry.texture) return {};
  } else {
    entry.surface = std::move(baked);
  }

  entries_.push_front(std::move(entry));
  index_.emplace(std::move(key), entries_.begin());
  pixels_ += pixels;
  while (pixels_ > pixelBound_ && entries_.size() > 1) {
    pixels_ -= entries_.back().pixels;
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  return Ready(entries_.front(), tint.a);
}

ScaledSpriteCache::Baked ScaledSpriteCache::Ready(Entry& entry, Uint8 alpha) {
  const SDL_BlendMode blend = entry.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture.get(), blend);
    SDL_SetTextureAlphaMod(entry.texture.get(), alpha);
    return {entry.texture.get(), nullptr};
  }
  if (alpha == 255) {
    // Settings are only touched when they change: SDL encodes the runs again after any change.
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    SDL_GetSurfaceBlendMode(entry.surface.get(), &current);
    if (current != blend) SDL_SetSurfaceBlendMode(entry.surface.get(), blend);
    if (!(entry.surface->flags & SDL_RLEACCEL)) SDL_SetSurfaceRLE(entry.surface.get(), 1);
    return {nullptr, entry.surface.get()};
  }
  const bool still = alpha == entry.lastPartAlpha;
  entry.lastPartAlpha = alpha;
  if (still) {
    // Drawn again at the same opacity: that opacity goes into an encoded copy, drawn as fast as the original.
    if (!entry.steady || entry.steadyAlpha != alpha) {
      entry.steady.reset();
      if (!Copy(entry, entry.steady, alpha)) return {};
      entry.steadyAlpha = alpha;
      SDL_SetSurfaceRLE(entry.steady.get(), 1);
    }
    return {nullptr, entry.steady.get()};
  }
  if (!entry.faded && !Copy(entry, entry.faded, 255)) return {};
  return {nullptr, entry.faded.get(), alpha};
}

// A plain copy of the bake with its opacity scaled by alpha, ready to blend; counted against the bound.
SDL_Surface* ScaledSpriteCache::Copy(Entry& entry, SurfaceHandle& slot, Uint8 alpha) {
  SDL_Surface* original = entry.surface.get();
  slot.reset(SDL_CreateRGBSurfaceWithFormat(0, original->w, original->h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!slot) return nullptr;
  // Blend mode and opacity of the original are put back at once, so its runs stay encoded as they were.
  SDL_BlendMode before = SDL_BLENDMODE_INVALID;
  SDL_GetSurfaceBlendMode(original, &before);
  SDL_SetSurfaceBlendMode(original, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(original, nullptr, slot.get(), nullptr);
  SDL_SetSurfaceBlendMode(original, before);
  ScaleAlpha(*slot, alpha);
  SDL_SetSurfaceBlendMode(slot.get(), SDL_BLENDMODE_BLEND);
  const std::size_t pixels = static_cast<std::size_t>(original->w) * static_cast<std::size_t>(original->h);
  entry.pixels += pixels;
  pixels_ += pixels;
  return slot.get();
}

}  // namespace engine::sdl
