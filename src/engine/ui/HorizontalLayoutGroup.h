#pragma once
// Lays the active children out left to right, with spacing between them and
// padding inside; with fitWidth the object grows to hold them all.

#include "engine/scene/Component.h"

namespace engine {

class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup> {
 public:
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0;
  bool fitWidth = false;

  void Describe(FieldVisitor& f) override;
  void Layout() override;
};

}  // namespace engine
