/*
 * Turns an object's world map and local rectangle into the centre, size and angle to draw with,
 * and float colours into bytes.
 */
#include "engine/scene/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

render::RectF DrawContext::ScreenRect() const {
  const Vec2 centre = world_.Apply({rect_.x + rect_.w / 2, rect_.y + rect_.h / 2});
  // (a, b) and (c, d) are the mapped unit axes, so their lengths are the scales, positive even
  // when mirrored.
  const float w = rect_.w * std::hypot(world_.a, world_.b);
  const float h = rect_.h * std::hypot(world_.c, world_.d);
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

float DrawContext::ScreenRotationDegrees() const {
  return std::atan2(world_.b, world_.a) * 180.0F / 3.14159265358979F;
}

render::Color DrawContext::ToColor(const ColorF& color, float alpha) {
  auto channel = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
  };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha)};
}

}  // namespace engine
