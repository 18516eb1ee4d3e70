#pragma once
// Base of the controls that take pointers: interactable, and only while
// every visibility group above lets input through.

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  void Describe(FieldVisitor& f) override { f.Field("interactable", interactable); }
  bool IsInteractable() const override {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(Object());
  }
};

}  // namespace engine
