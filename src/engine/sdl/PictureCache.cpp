/*
 * Loads a picture on its first request and answers later requests from a map keyed by path. The
 * bytes pass through SDL_image, a conversion to ARGB8888 and an upload to the renderer, and a
 * failure at one of these steps still stores an entry, with a null texture. The pointers in a
 * returned Picture are borrowed from that entry, so they must not outlive the cache.
 */
#include "engine/sdl/PictureCache.h"

#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"

#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace engine::sdl {
namespace {

// Alpha is the top byte of an ARGB8888 pixel, so 0xFF80FF00 passes and 0xFE80FF00 ends the scan.
// Rows are stepped by pitch because SDL may pad them.
bool Opaque(const SDL_Surface& argb) {
  for (int y = 0; y < argb.h; ++y) {
    const auto* row = static_cast<const Uint8*>(argb.pixels) + static_cast<std::ptrdiff_t>(y) * argb.pitch;
    for (int x = 0; x < argb.w; ++x) {
      Uint32 pixel = 0;
      std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
      if ((pixel >> 24) != 0xFF) return false;
    }
  }
  return true;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Log* log, bool keepSurfaces)
    : renderer_(renderer), log_(log), keepSurfaces_(keepSurfaces) {}

Picture PictureCache::Get(const std::filesystem::path& file) {
  auto found = pictures_.find(file);
  if (found == pictures_.end()) {
    Entry entry;
    // Read through the loader, so a picture of the content is opened beneath its root.
    const auto bytes = ResourceLoader::ReadFile(file);
    SurfaceHandle loaded;
    if (bytes && bytes.value().size() <= static_cast<std::size_t>(INT_MAX)) {
      // The extension is the format's hint, as when loading by file name.
      const std::string extension = file.extension().string();
      // Skips the dot, so ".png" gives "png"; with null SDL_image goes by the content alone.
      const char* type = extension.empty() ? nullptr : extension.c_str() + 1;
      // The stream reads bytes in place, so they must stay alive until decoding ends. The 1 below
      // makes SDL_image close the stream, even on failure.
      SDL_RWops* stream = SDL_RWFromConstMem(bytes.value().data(), static_cast<int>(bytes.value().size()));
      loaded.reset(IMG_LoadTyped_RW(stream, 1, type));
    }
    SurfaceHandle argb;
    if (loaded) argb.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb) entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, argb.get()));
    if (entry.texture) {
      entry.width = argb->w;
      entry.height = argb->h;
      entry.opaque = Opaque(*argb);
      SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
      if (keepSurfaces_) entry.surface = std::move(argb);
    } else if (log_) {
      log_->Error("RENDER: [" + file.string() + "] Failed to load picture: " +
                  (!bytes ? bytes.error() : loaded ? SDL_GetError() : IMG_GetError()));
    }
    found = pictures_.emplace(file, std::move(entry)).first;
  }
  const Entry& e = found->second;
  return {e.texture.get(), e.surface.get(), e.width, e.height, e.opaque};
}

}  // namespace engine::sdl
