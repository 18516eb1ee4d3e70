/*
 * Walks the object trees recursively in three passes: layout, drawing and pointer hit testing.
 * Drawing and hit testing both start from a placement covering the screen and derive each object's
 * placement from its parent's through Place, so they work from the same geometry and group state.
 * An inactive object ends the walk for its whole subtree in all three.
 */
#include "engine/scene/CanvasWalker.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// Components count here from OnEnable to OnDisable: one waiting for the end
// of the frame to be destroyed still lays out, draws and takes pointers.

CanvasWalker::Placement CanvasWalker::Place(const SceneObject& object, const Placement& parent) {
  Placement placement;
  // The object's own step into its parent's space is applied first, then the parent's way to the
  // screen, so world takes local coordinates straight to screen coordinates.
  placement.world = parent.world * object.rect_.LocalToParent(parent.rect);
  placement.rect = object.rect_.LocalRect({parent.rect.w, parent.rect.h});
  // Starts from a copy of the parent's state, so what the components fold in reaches this object
  // and those below it, but not its siblings.
  placement.group = parent.group;
  for (const auto& c : object.components_)
    if (c->enabledDelivered_) c->ModifyGroup(placement.group);
  return placement;
}

void CanvasWalker::Layout(const std::vector<SceneObject*>& roots) {
  for (SceneObject* root : roots) LayoutSubtree(*root);
}

void CanvasWalker::LayoutSubtree(SceneObject& object) {
  if (!object.activeInHierarchy_) return;
  for (const auto& c : object.components_)
    if (c->enabledDelivered_) c->Layout();
  for (const auto& child : object.children_) LayoutSubtree(*child);
}

void CanvasWalker::Draw(const std::vector<SceneObject*>& roots, render::DrawList& list) const {
  list.width = static_cast<int>(screen_.w);
  list.height = static_cast<int>(screen_.h);
  list.commands.clear();
  const Placement screen{Affine{}, screen_, GroupState{}};
  for (SceneObject* root : roots) DrawSubtree(*root, screen, list);
}

void CanvasWalker::DrawSubtree(const SceneObject& object, const Placement& parent, render::DrawList& list) {
  if (!object.activeInHierarchy_) return;
  const Placement here = Place(object, parent);
  // Alpha already includes this object's own groups, so a group at 0 hides its own object as well
  // as its children.
  if (here.group.alpha <= 0) return;  // nothing below can show
  DrawContext context(list, here.world, here.rect, here.group.alpha);
  for (const auto& c : object.components_)
    if (c->enabledDelivered_) c->Draw(context);
  for (const auto& child : object.children_) DrawSubtree(*child, here, list);
}

CanvasHit CanvasWalker::HitTest(const std::vector<SceneObject*>& roots, Vec2 point) const {
  CanvasHit best;
  const Placement screen{Affine{}, screen_, GroupState{}};
  for (SceneObject* root : roots) HitSubtree(*root, screen, point, best);
  return best;
}

void CanvasWalker::HitSubtree(const SceneObject& object, const Placement& parent, Vec2 point, CanvasHit& best) {
  if (!object.activeInHierarchy_) return;
  const Placement here = Place(object, parent);
  // Only this object is passed over when the flag is off; the children are still visited, each
  // with its own folded state.
  if (here.group.blocksRaycasts) {
    bool target = false;
    for (const auto& c : object.components_)
      if (c->enabledDelivered_ && c->IsRaycastTarget()) target = true;
    if (target) {
      // The point is moved into local space so that a rotated or scaled object can be tested
      // against its plain rectangle. Edges count as inside: x = -50 with width 100 accepts -50
      // through 50.
      const Vec2 local = here.world.Inverse().Apply(point);
      const RectF2& r = here.rect;
      if (local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h) {
        // Later in drawing order is on top.
        best.object = const_cast<SceneObject*>(&object);
        best.group = here.group;
      }
    }
  }
  for (const auto& child : object.children_) HitSubtree(*child, here, point, best);
}

}  // namespace engine
