#pragma once
// A picture (a sprite) tinted by its colour; without a sprite, a plain
// rectangle of the colour.

#include <optional>

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
 public:
  std::optional<Sprite> sprite;

  void Describe(FieldVisitor& f) override {
    Graphic::Describe(f);
    f.Field("sprite", sprite);
  }
  void Draw(DrawContext& context) override;
};

}  // namespace engine
