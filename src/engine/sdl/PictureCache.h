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
  int width = 0, height = 0;
};

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, Log* log);
  Picture Get(const std::filesystem::path& file);
  std::size_t Size() const { return pictures_.size(); }

 private:
  struct Entry {
    TextureHandle texture;
    int width = 0, height = 0;
  };

  SDL_Renderer* renderer_;
  Log* log_;
  std::unordered_map<std::filesystem::path, Entry> pictures_;
};

}  // namespace engine::sdl
