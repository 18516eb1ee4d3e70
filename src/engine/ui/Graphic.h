#pragma once
// Base of the things a UI draws (images, texts): a colour and whether the
// graphic takes pointers.

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Math.h"

namespace engine {

class Graphic : public Component {
 public:
  ColorF color;
  bool raycastTarget = true;

  bool IsRaycastTarget() const override { return raycastTarget; }
  void Describe(FieldVisitor& f) override {
    f.Field("color", color);
    f.Field("raycastTarget", raycastTarget);
  }
};

}  // namespace engine
