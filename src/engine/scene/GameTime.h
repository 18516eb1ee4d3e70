#pragma once
// Game time as the frame loop advances it. deltaTime is scaled by timeScale;
// routines and delayed calls wait in scaled time.

#include <cstdint>

namespace engine {

struct GameTime {
  double time = 0;            // scaled seconds since the run began
  double unscaledTime = 0;
  float deltaTime = 0;        // scaled length of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  std::uint64_t frameCount = 0;
};

// One frame's step of the clock. The frame, the look-ahead for idle frames
// and the skip over them all step through here, so they see the very same
// numbers (the sums are not associative: 60 small steps are not one big one).
inline void StepClock(GameTime& clock, float deltaSeconds) {
  if (deltaSeconds < 0) deltaSeconds = 0;
  clock.unscaledDeltaTime = deltaSeconds;
  clock.deltaTime = deltaSeconds * clock.timeScale;
  clock.unscaledTime += deltaSeconds;
  clock.time += clock.deltaTime;
  ++clock.frameCount;
}

}  // namespace engine
