/*
 * Keeps rendered text rows in a list ordered by last use, with a map from key to list position. A
 * hit moves its row to the front; a miss renders the row, puts it in front and drops rows from the
 * back until the bound holds. Failed renders are stored too, with null pointers and zero size, so
 * they are not retried while they stay cached.
 */
#include "engine/sdl/TextCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::sdl {

// At least 1, because Get returns the front entry after trimming, and a bound of 0 would leave the
// list empty.
TextCache::TextCache(SDL_Renderer* renderer, std::size_t bound)
    : renderer_(renderer), bound_(std::max<std::size_t>(bound, 1)) {}

TextRow TextCache::Get(TTF_Font* font, const std::string& row, SDL_Color colour) {
  if (!font || row.empty()) return {};
  // Fonts live as long as their FontCache, so the pointer names font and size.
  // Alpha is left out: it is applied when drawing, so a fade reuses the row.
  std::string key(sizeof(font) + 3, '\0');
  // The prefix has a fixed length, 8 + 3 = 11 bytes with 64-bit pointers, so the text after it
  // cannot be confused with it.
  std::memcpy(key.data(), &font, sizeof(font));
  key[sizeof(font)] = static_cast<char>(colour.r);
  key[sizeof(font) + 1] = static_cast<char>(colour.g);
  key[sizeof(font) + 2] = static_cast<char>(colour.b);
  key += row;

  auto found = index_.find(key);
  if (found != index_.end()) {
    // Splicing moves the node without copying it, so the iterator held in index_ stays good.
    entries_.splice(entries_.begin(), entries_, found->second);
    const Entry& e = *found->second;
    return {e.texture.get(), e.surface.get(), e.width, e.height};
  }

  Entry entry;
  entry.key = key;
  SurfaceHandle surface(TTF_RenderUTF8_Blended(font, row.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255}));
  if (surface) {
    entry.width = surface->w;
    entry.height = surface->h;
    if (renderer_) {
      entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    } else {
      SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceRLE(surface.get(), 1);
      entry.surface = std::move(surface);
    }
  }
  entries_.push_front(std::move(entry));
  index_.emplace(std::move(key), entries_.begin());
  while (entries_.size() > bound_) {
    // The index goes first, as the key it is looked up by lives in the entry about to be popped.
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  const Entry& e = entries_.front();
  return {e.texture.get(), e.surface.get(), e.width, e.height};
}

}  // namespace engine::sdl
