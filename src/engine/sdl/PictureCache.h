#pragma once
// Picture files turned into textures of one SDL renderer, loaded on first use
// and kept until the cache goes. A picture that fails to load is remembered as
// missing, so it is reported once rather than every frame.

#include "engine/sdl/SdlHandles.h"

#include <filesystem>
#include <unordered_map>

namespace engine {
class Log;
}

namespace engine::sdl {

struct Picture {
  SDL_Texture* texture = nullptr;  // null = missing
  SDL_Surface* surface = nullptr;  // ARGB8888 copy, kept only when asked for
  int width = 0, height = 0;
  bool opaque = false;             // no pixel is see-through: drawable without blending
};

class PictureCache {
 public:
  // keepSurfaces: also keep the pixels in memory, for software scaling.
  PictureCache(SDL_Renderer* renderer, Log* log, bool keepSurfaces = false);
  Picture Get(const std::filesystem::path& file);
  std::size_t Size() const { return pictures_.size(); }

 private:
  struct Entry {
    TextureHandle texture;
    SurfaceHandle surface;
    int width = 0, height = 0;
    bool opaque = false;
  };

  SDL_Renderer* renderer_;
  Log* log_;
  bool keepSurfaces_;
  std::unordered_map<std::filesystem::path, Entry> pictures_;
};

}  // namespace engine::sdl
