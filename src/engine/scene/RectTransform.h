#pragma once
// Placement of an object inside its parent's rectangle. Anchors are fractions
// of the parent rectangle ((0, 0) upper left, (1, 1) lower right); the pivot
// is a fraction of the object's own rectangle; anchoredPosition is the pivot's
// offset from the anchor point, sizeDelta what the rectangle adds to the
// anchors' span. Rotation is in degrees about the axis through the screen,
// positive counter-clockwise, so that a negative turn is clockwise on screen.

#include "engine/scene/Math.h"

namespace engine {

struct RectF2 {
  float x = 0, y = 0, w = 0, h = 0;
};

class RectTransform {
 public:
  Vec2 anchorMin{0.5F, 0.5F};
  Vec2 anchorMax{0.5F, 0.5F};
  Vec2 pivot{0.5F, 0.5F};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float rotation = 0;

  // Stretches over the whole parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

  // The object's rectangle in its own space (pivot at the origin), given the
  // size of the parent rectangle.
  RectF2 LocalRect(Vec2 parentSize) const {
    const Vec2 size = Size(parentSize);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }

  Vec2 Size(Vec2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
  }

  // Maps the object's own space into the parent's space, where the parent
  // rectangle spans parentRect.
  Affine LocalToParent(const RectF2& parentRect) const {
    const Vec2 parentSize{parentRect.w, parentRect.h};
    const Vec2 anchorLo{parentRect.x + anchorMin.x * parentSize.x, parentRect.y + anchorMin.y * parentSize.y};
    const Vec2 anchorHi{parentRect.x + anchorMax.x * parentSize.x, parentRect.y + anchorMax.y * parentSize.y};
    const Vec2 anchorPoint{Lerp(anchorLo.x, anchorHi.x, pivot.x), Lerp(anchorLo.y, anchorHi.y, pivot.y)};
    return Affine::Translate(anchorPoint + anchoredPosition) * Affine::Rotate(-rotation) *
           Affine::Scale(localScale);
  }
};

}  // namespace engine
