#include "engine/sdl/FramePacer.h"

namespace engine::sdl {

std::uint64_t FramePacer::Wait(std::uint64_t now) {
  if (period_ == 0) return 0;
  const bool first = frameStart_ == 0;
  const std::uint64_t took = !first && now > frameStart_ ? now - frameStart_ : 0;
  // A present that really waited for the display ends close to a whole refresh after the last one.
  const bool waitedForDisplay = vsync_ && took >= period_ - period_ / 4;
  if (first || took >= period_ || waitedForDisplay) {
    frameStart_ = now;
    return 0;
  }
  const std::uint64_t wait = period_ - took;
  frameStart_ = now + wait;
  return wait;
}

}  // namespace engine::sdl
