#pragma once
// What a graphic needs to draw itself: where its object is on screen, the
// opacity its visibility groups leave, and the frame's draw list.

#include "engine/render/DrawList.h"
#include "engine/scene/Math.h"
#include "engine/scene/RectTransform.h"

namespace engine {

// Accumulated from the visibility groups above an object.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class DrawContext {
 public:
  DrawContext(render::DrawList& list, const Affine& world, const RectF2& rect, float alpha)
      : list_(list), world_(world), rect_(rect), alpha_(alpha) {}

  render::DrawList& List() { return list_; }
  const Affine& World() const { return world_; }
  const RectF2& Rect() const { return rect_; }
  float Alpha() const { return alpha_; }

  // The object's rectangle on screen (axis-aligned size and centre, with the
  // rotation the object's placement adds).
  render::RectF ScreenRect() const;
  float ScreenRotationDegrees() const;  // clockwise on screen
  static render::Color ToColor(const ColorF& color, float alpha);

 private:
  render::DrawList& list_;
  Affine world_;
  RectF2 rect_;
  float alpha_;
};

}  // namespace engine
