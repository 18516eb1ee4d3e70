#pragma once
// Where the reference-resolution frame sits inside a window of another size:
// scaled uniformly to fit, centred, with bars on the two spare sides.

namespace engine::sdl {

struct Letterbox {
  float x = 0, y = 0;  // top left of the frame in window units
  float scale = 1;     // window units per reference pixel

  static Letterbox Fit(int outerWidth, int outerHeight, int referenceWidth, int referenceHeight);

  float ToReferenceX(float windowX) const { return (windowX - x) / scale; }
  float ToReferenceY(float windowY) const { return (windowY - y) / scale; }
};

}  // namespace engine::sdl
