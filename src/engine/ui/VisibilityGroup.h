#pragma once
// Opacity and input switches for an object and everything below it: alpha
// multiplies down the tree, interactable off stops controls below from
// reacting, blocksRaycasts off lets pointers pass through.

#include "engine/scene/Component.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class VisibilityGroup : public ComponentOf<VisibilityGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Describe(FieldVisitor& f) override {
    f.Field("alpha", alpha);
    f.Field("interactable", interactable);
    f.Field("blocksRaycasts", blocksRaycasts);
    f.Field("ignoreParentGroups", ignoreParentGroups);
  }
  void ModifyGroup(GroupState& state) const override {
    state.alpha *= alpha;
    state.interactable = ignoreParentGroups ? interactable : (state.interactable && interactable);
    state.blocksRaycasts = ignoreParentGroups ? blocksRaycasts : (state.blocksRaycasts && blocksRaycasts);
  }
};

}  // namespace engine
