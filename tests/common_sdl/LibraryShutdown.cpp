// Test programs that draw release SDL's and fontconfig's global state at
// exit, so the leak checker of a sanitizer build sees only leaks of ours.

#include "engine/sdl/LibraryShutdown.h"

namespace {

const engine::sdl::LibraryShutdownAtExit kShutdown;

}  // namespace
