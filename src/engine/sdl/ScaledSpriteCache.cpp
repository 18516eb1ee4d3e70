#include "engine/sdl/ScaledSpriteCache.h"


namespace engine::sdl {
namespace {

// Sightings of sprites never asked for again are forgotten in bulk past this.
constexpr std::size_t kSeenBound = 4096;

template <typename T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string KeyOf(const SDL_Surface* picture, const SDL_Rect& source, int width, int height, render::Color tint) {
  std::string key;
  key.reserve(48);
  Append(key, picture);
  for (int v : {source.x, source.y, source.w, source.h, width, height}) Append(key, v);
  for (Uint8 v : {tint.r, tint.g, tint.b, tint.a}) Append(key, v);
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
    return {found->second->texture.get(), found->second->surface.get()};
  }
  if (seen_.size() > kSeenBound) seen_.clear();
  if (seen_.insert(key).second) return {};
  seen_.erase(key);

  SurfaceHandle baked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!baked) return {};
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(picture, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(picture, tint.a);
  SDL_Rect from = source;
  const int blitted = SDL_BlitScaled(picture, &from, baked.get(), nullptr);
  SDL_SetSurfaceColorMod(picture, 255, 255, 255);
  SDL_SetSurfaceAlphaMod(picture, 255);
  if (blitted != 0) return {};
  const SDL_BlendMode blend = opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  Entry entry{key, nullptr, nullptr, pixels};
  if (renderer_) {
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, baked.get()));
    if (!entry.texture) return {};
    SDL_SetTextureBlendMode(entry.texture.get(), blend);
  } else {
    SDL_SetSurfaceBlendMode(baked.get(), blend);
    SDL_SetSurfaceRLE(baked.get(), 1);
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
  return {entries_.front().texture.get(), entries_.front().surface.get()};
}

}  // namespace engine::sdl
