#include "engine/sdl/PictureCache.h"

#include "engine/log/Log.h"

#include <SDL_image.h>

namespace engine::sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {}

Picture PictureCache::Get(const std::filesystem::path& file) {
  auto found = pictures_.find(file);
  if (found == pictures_.end()) {
    Entry entry;
    SurfaceHandle surface(IMG_Load(file.c_str()));
    if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (entry.texture) {
      entry.width = surface->w;
      entry.height = surface->h;
      SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    } else if (log_) {
      log_->Error("RENDER: [" + file.string() + "] Failed to load picture: " + IMG_GetError());
    }
    found = pictures_.emplace(file, std::move(entry)).first;
  }
  return {found->second.texture.get(), found->second.width, found->second.height};
}

}  // namespace engine::sdl
