/*
 * Flips an object's horizontal layout and its text alignment when the requested reading direction
 * differs from the one recorded in `mirrored`. Waking and language changes both go through Apply,
 * so repeating a direction changes nothing.
 */
#include "localisation/RightToLeftMirror.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

engine::render::TextAlign MirroredAlignment(engine::render::TextAlign align) {
  using A = engine::render::TextAlign;
  switch (align) {
    case A::UpperLeft: return A::UpperRight;
    case A::UpperRight: return A::UpperLeft;
    case A::MiddleLeft: return A::MiddleRight;
    case A::MiddleRight: return A::MiddleLeft;
    case A::LowerLeft: return A::LowerRight;
    case A::LowerRight: return A::LowerLeft;
    default: return align;
  }
}

}  // namespace

void RightToLeftMirror::Describe(engine::FieldVisitor& f) { f.Field("mirrored", mirrored); }

void RightToLeftMirror::Apply(bool rightToLeft) {
  if (rightToLeft == mirrored) return;
  mirrored = rightToLeft;
  engine::RectTransform& rect = Object().Rect();
  // Kept because the next line overwrites it. The two anchors trade places as they flip, so the
  // minimum stays the smaller: 0.1 and 0.3 become 0.7 and 0.9.
  const float minX = rect.anchorMin.x;
  rect.anchorMin.x = 1 - rect.anchorMax.x;
  rect.anchorMax.x = 1 - minX;
  rect.pivot.x = 1 - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
  if (auto* text = Object().GetComponent<engine::Text>()) text->alignment = MirroredAlignment(text->alignment);
}

}  // namespace game
