#pragma once
// The walks over the canvas: layout (once per frame, parents first), the
// draw list (in tree order, later on top) and pointer hits (the topmost
// raycast target). Each walks active objects only; an object's visibility
// groups fold into the state passed to everything below it.

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Math.h"

namespace engine {

class SceneObject;

// The topmost raycast target under a screen point, with the group state that
// applies to it; no object when nothing takes pointers there.
struct CanvasHit {
  SceneObject* object = nullptr;
  GroupState group;
};

class CanvasWalker {
 public:
  explicit CanvasWalker(Vec2 screenSize) : screen_{0, 0, screenSize.x, screenSize.y} {}

  static void Layout(const std::vector<SceneObject*>& roots);
  void Draw(const std::vector<SceneObject*>& roots, render::DrawList& list) const;
  CanvasHit HitTest(const std::vector<SceneObject*>& roots, Vec2 point) const;

 private:
  // Where an object is on screen and the rectangle it spans there.
  struct Placement {
    Affine world;
    RectF2 rect;
    GroupState group;
  };
  static Placement Place(const SceneObject& object, const Placement& parent);
  static void LayoutSubtree(SceneObject& object);
  static void DrawSubtree(const SceneObject& object, const Placement& parent, render::DrawList& list);
  static void HitSubtree(const SceneObject& object, const Placement& parent, Vec2 point, CanvasHit& best);

  RectF2 screen_;
};

}  // namespace engine
