#pragma once
// How long the window loop waits after presenting a frame, so that it shows
// one frame per display refresh and no more. The clock is measured, never
// trusted: a renderer that reports vsync may still return from presenting at
// once (a display server that does not wait, a hidden or minimised window),
// and a loop that believed it would draw as fast as it can and burn a core
// while the player sits on one line.
//
// Times are in ticks of any steady clock; the caller sleeps what Wait()
// answers and then builds and presents the next frame.

#include <cstdint>

namespace engine::sdl {

class FramePacer {
 public:
  // period: clock ticks per display refresh; vsync: the renderer says its present waits.
  FramePacer(std::uint64_t period, bool vsync) : period_(period), vsync_(vsync) {}

  // Called right after a present returned at `now`; the ticks to wait before the next frame.
  std::uint64_t Wait(std::uint64_t now);

 private:
  std::uint64_t period_;
  bool vsync_;
  std::uint64_t frameStart_ = 0;  // when the frame just presented began; 0 before the first
};

}  // namespace engine::sdl
