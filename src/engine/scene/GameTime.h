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

}  // namespace engine
