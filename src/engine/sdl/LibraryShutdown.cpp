/*
 * Shuts SDL down completely, then frees fontconfig's global data.
 */
#include "engine/sdl/LibraryShutdown.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>

namespace engine::sdl {

void ShutDownLibraries() {
  SDL_Quit();
  FcFini();
}

}  // namespace engine::sdl
