// These tests must never reach a real screen or sound card, however they are
// started: ctest's discovered tests receive only the first variable of the
// ENVIRONMENT list, so the rest are defaulted here before any test runs.

#include <cstdlib>

namespace {

struct Headless {
  Headless() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const Headless kHeadless;

}  // namespace
