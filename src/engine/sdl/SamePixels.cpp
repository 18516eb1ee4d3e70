/*
 * Compares two frames command by command and stops at the first difference. Sizes, clear colour
 * and command count are checked first, then each pair goes to the Same overload for its type.
 * Places are compared as whole pixels, other properties exactly.
 */
#include "engine/sdl/SamePixels.h"

#include <cmath>

namespace engine::sdl {
namespace {

// One coordinate as whole pixels, both ways the drawing places it (truncated and rounded).
bool SamePixel(float a, float b) {
  // 10.2 and 10.4 both truncate and round to 10, so they match. 10.4 and 10.6 both truncate to 10
  // but round to 10 and 11, so they differ.
  return std::trunc(a) == std::trunc(b) && std::lround(a) == std::lround(b);
}

// A move of less than a pixel shows nothing new.
bool SamePlace(const render::RectF& a, const render::RectF& b) {
  return SamePixel(a.x, b.x) && SamePixel(a.y, b.y) && SamePixel(a.w, b.w) && SamePixel(a.h, b.h);
}

bool Same(const render::DrawSprite& a, const render::DrawSprite& b) {
  return a.picture == b.picture && a.source == b.source && SamePlace(a.dest, b.dest) &&
         a.rotationDegrees == b.rotationDegrees && a.tint == b.tint;
}

bool Same(const render::DrawRect& a, const render::DrawRect& b) {
  return SamePlace(a.dest, b.dest) && a.color == b.color;
}

bool Same(const render::DrawText& a, const render::DrawText& b) {
  return a.text == b.text && a.font == b.font && a.size == b.size && a.color == b.color && SamePlace(a.box, b.box) &&
         a.align == b.align && a.minSize == b.minSize && a.fitText == b.fitText;
}

}  // namespace

bool SamePixels(const render::DrawList& a, const render::DrawList& b) {
  if (a.width != b.width || a.height != b.height || !(a.clear == b.clear) || a.commands.size() != b.commands.size())
    return false;
  for (std::size_t i = 0; i < a.commands.size(); ++i) {
    const render::DrawCommand& x = a.commands[i];
    const render::DrawCommand& y = b.commands[i];
    // Must come before the visit: std::get throws when y holds another type than x.
    if (x.index() != y.index()) return false;
    const bool same = std::visit(
        [&y](const auto& first) { return Same(first, std::get<std::decay_t<decltype(first)>>(y)); }, x);
    if (!same) return false;
  }
  return true;
}

}  // namespace engine::sdl
