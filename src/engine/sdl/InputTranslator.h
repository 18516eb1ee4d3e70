#pragma once
// SDL events turned into engine input. Pointer positions come out in
// reference-resolution pixels, whatever the window size and letterbox.
// Touches are numbered by finger index (the lowest free one when a finger
// goes down), since SDL's finger ids are opaque and may be huge.

#include "engine/render/InputEvent.h"
#include "engine/sdl/Letterbox.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace engine::sdl {

class InputTranslator {
 public:
  static constexpr int kBackKey = 27;

  // windowWidth/Height: the window size in the units of mouse events; finger
  // positions arrive normalised to it.
  std::optional<InputEvent> Translate(const SDL_Event& event, const Letterbox& box, int windowWidth,
                                      int windowHeight);

 private:
  int FingerIndex(SDL_FingerID finger, bool up);

  std::vector<std::optional<SDL_FingerID>> fingers_;  // slot = finger index
};

}  // namespace engine::sdl
