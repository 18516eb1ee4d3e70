/*
 * Computes the scale and offsets that the window-to-reference conversions undo.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace engine::sdl {

Letterbox Letterbox::Fit(int outerWidth, int outerHeight, int referenceWidth, int referenceHeight) {
  // The default has scale 1, so the conversions never divide by zero here.
  if (outerWidth <= 0 || outerHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return {};
  const float ow = static_cast<float>(outerWidth), oh = static_cast<float>(outerHeight);
  const float rw = static_cast<float>(referenceWidth), rh = static_cast<float>(referenceHeight);
  const float scale = std::min(ow / rw, oh / rh);
  // An 800x600 frame in a 1000x600 window gets scale min(1.25, 1) = 1, x 100 and y 0.
  return {(ow - rw * scale) / 2, (oh - rh * scale) / 2, scale};
}

}  // namespace engine::sdl
