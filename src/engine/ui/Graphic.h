#pragma once
// Base of the things a UI draws (images, texts): a colour and whether the
// graphic takes pointers.

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

namespace engine {

class Graphic : public Component {
 public:
  ColorF color;
  bool raycastTarget = true;

  bool IsRaycastTarget() const override { return raycastTarget; }
  void Configure(Fields& fields) override {
    fields.Read("color", color);
    fields.Read("raycastTarget", raycastTarget);
  }
};

}  // namespace engine
