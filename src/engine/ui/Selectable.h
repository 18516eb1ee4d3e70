#pragma once
// Base of the controls that take pointers: interactable, and only while
// every visibility group above lets input through.

#include "engine/scene/Component.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  bool IsInteractable() const override {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(Object());
  }
};

}  // namespace engine
