#pragma once
// Rendered rows of text, kept as textures of one SDL renderer. Rasterising a
// row costs far more than drawing it, and most rows stay the same for many
// frames. A row is rendered in its colour: drawing it then needs no colour
// modulation, which the software blitters do far slower than a plain blend.
// The least recently used rows are dropped once the cache holds more than
// its bound.

#include "engine/sdl/SdlHandles.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace engine::sdl {

struct TextRow {
  SDL_Texture* texture = nullptr;  // with a renderer; null for an empty row or a failed render
  SDL_Surface* surface = nullptr;  // without one: run-length encoded for direct blits
  int width = 0, height = 0;
};

class TextCache {
 public:
  static constexpr std::size_t kDefaultBound = 512;

  // renderer: make textures of it; null: keep encoded surfaces.
  explicit TextCache(SDL_Renderer* renderer, std::size_t bound = kDefaultBound);
  // The texture stays valid until `bound` other rows have been fetched.
  TextRow Get(TTF_Font* font, const std::string& row, SDL_Color colour);
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    TextureHandle texture;
    SurfaceHandle surface;
    int width = 0, height = 0;
  };

  SDL_Renderer* renderer_;
  std::size_t bound_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine::sdl
