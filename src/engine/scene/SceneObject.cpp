/*
 * Maintains the object hierarchy of a scene, with its paths, placement and attached components. A
 * parent owns its children, and the tree holds the root list of each scene, so reparenting moves
 * an owning pointer between lists and keeps parent_ in step. World placement is worked out from
 * the chain of rectangles at each request. Changes of active state or parent end in the tree's
 * ActivateSubtree, which therefore has to see the finished hierarchy.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"

namespace engine {

namespace {

// The root of the area factor, which is near zero as soon as either axis collapses: axis scales 2
// and 8 without skew give 4.
float ScaleOf(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }
float AxisScaleX(const Affine& m) { return std::hypot(m.a, m.b); }
float AxisScaleY(const Affine& m) { return std::hypot(m.c, m.d); }
// Counter-clockwise degrees on screen, the sense RectTransform::rotation uses.
float RotationOf(const Affine& m) { return -std::atan2(m.b, m.a) * 180.0F / 3.14159265358979F; }

}  // namespace

SceneObject::SceneObject(SceneTree& tree, ObjectId id, std::string name)
    : tree_(&tree), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  tree_->ActivateSubtree(*this);
}

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Returns a separate list of pointers, so a caller can reorder or reparent children while going
// through it. The pointers do not own the objects.
std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> list;
  list.reserve(children_.size());
  for (const auto& child : children_) list.push_back(child.get());
  return list;
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = tree_->SiblingsOf(const_cast<SceneObject&>(*this));
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = tree_->SiblingsOf(*this);
  const int current = SiblingIndex();
  if (current < 0) return;
  auto self = std::move(siblings[static_cast<std::size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  // The target is taken after removal, so index means the final position: moving A to 2 in A B C D
  // leaves B C D, then gives B C A D. A negative or too large index puts the object last.
  const int last = static_cast<int>(siblings.size());
  const int target = (index < 0 || index > last) ? last : index;
  siblings.insert(siblings.begin() + target, std::move(self));
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  // A parent from the object's own subtree would close a loop, and the walks along parent_ would
  // not end.
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    tree_->GetLog().Error("SCENE: cannot make \"" + Path() + "\" a child of its own descendant \"" +
                          parent->Path() + "\"");
    return;
  }
  // Both matrices depend on the current parent chain, so they have to be taken before the object
  // moves.
  const Affine oldWorld = WorldMatrix();
  const Affine oldParentWorld = parent_ ? parent_->WorldMatrix() : Affine{};

  auto& from = tree_->SiblingsOf(*this);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Ownership is held here between the two lists; without it the erase would destroy the object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);

  if (parent) {
    sceneHandle_ = parent->sceneHandle_;
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    tree_->RootsOf(sceneHandle_).push_back(std::move(self));
  }

  if (keepWorldPlacement) {
    const Affine newParentWorld = parent_ ? parent_->WorldMatrix() : Affine{};
    // Has to be the same rectangle Placement uses for this parent, or the anchors would resolve to
    // another point.
    const RectF2 parentRect = parent_ ? parent_->LocalRect()
                                      : RectF2{0, 0, tree_->ScreenSize().x, tree_->ScreenSize().y};
    // Where the anchors put the pivot when anchoredPosition is zero.
    RectTransform probe = rect_;
    probe.anchoredPosition = {};
    probe.rotation = 0;
    probe.localScale = {1, 1};
    const Vec2 anchorPoint = probe.LocalToParent(parentRect).Apply({0, 0});
    const Vec2 pivotWorld = oldWorld.Apply({0, 0});
    // The pivot's world position is taken into the new parent's space, and what the anchors
    // already supply is subtracted. With a parent at (100, 50) and scale 2, a pivot at (140, 90)
    // becomes (20, 20); an anchor point of (15, 5) leaves (5, 15).
    rect_.anchoredPosition = newParentWorld.Inverse().Apply(pivotWorld) - anchorPoint;
    const float oldScale = ScaleOf(oldParentWorld), newScale = ScaleOf(newParentWorld);
    // Skipped when either parent is flattened, which would divide by zero or wipe out the scale.
    // Going from a parent scale of 2 to one of 4 halves localScale.
    if (newScale > 1e-6F && oldScale > 1e-6F) {
      rect_.localScale = {rect_.localScale.x * AxisScaleX(oldParentWorld) / AxisScaleX(newParentWorld),
                          rect_.localScale.y * AxisScaleY(oldParentWorld) / AxisScaleY(newParentWorld)};
    }
    // Makes up the difference between the parents: from 30 degrees to 10 adds 20.
    rect_.rotation += RotationOf(oldParentWorld) - RotationOf(newParentWorld);
  }
  tree_->ActivateSubtree(*this);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

// Unlike Find, this passes over children already marked as being destroyed.
SceneObject* SceneObject::LiveChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name && !child->destroying_) return child.get();
  return nullptr;
}

// Walks one segment at a time from this object. An empty path gives the object itself, empty
// segments and "." are skipped, and ".." above a root gives nullptr. The first child of a matching
// name is followed, with no return to a later one of the same name.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      current = current->parent_;
      if (!current) return nullptr;
      continue;
    }
    const SceneObject* next = nullptr;
    for (const auto& child : current->children_)
      if (child->name_ == segment) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::Get(std::string_view path) const {
  SceneObject* found = Find(path);
  if (!found)
    tree_->GetLog().Error("SCENE: object not found: \"" + std::string(path) + "\" (relative to \"" + Path() + "\")");
  return found;
}

namespace {

// World matrix and own rectangle, computed from the root down.
void Placement(const SceneObject& object, Vec2 screen, Affine& world, RectF2& rect) {
  if (const SceneObject* parent = object.Parent()) {
    Affine parentWorld;
    RectF2 parentRect;
    Placement(*parent, screen, parentWorld, parentRect);
    world = parentWorld * object.Rect().LocalToParent(parentRect);
    rect = object.Rect().LocalRect({parentRect.w, parentRect.h});
  } else {
    const RectF2 screenRect{0, 0, screen.x, screen.y};
    world = object.Rect().LocalToParent(screenRect);
    rect = object.Rect().LocalRect(screen);
  }
}

}  // namespace

Affine SceneObject::WorldMatrix() const {
  Affine world;
  RectF2 rect;
  Placement(*this, tree_->ScreenSize(), world, rect);
  return world;
}

RectF2 SceneObject::LocalRect() const {
  Affine world;
  RectF2 rect;
  Placement(*this, tree_->ScreenSize(), world, rect);
  return rect;
}

Vec2 SceneObject::WorldCenter() const {
  Affine world;
  RectF2 rect;
  Placement(*this, tree_->ScreenSize(), world, rect);
  // The rectangle is in the object's own space, so its middle is found there and then transformed,
  // which keeps it right under rotation and scale.
  return world.Apply({rect.x + rect.w / 2, rect.y + rect.h / 2});
}

Component* SceneObject::AddComponent(std::string_view typeName) {
  auto component = tree_->Registry().Create(typeName);
  if (!component) {
    tree_->GetLog().Error("SCENE: unknown component type \"" + std::string(typeName) + "\" for \"" + Path() + "\"");
    return nullptr;
  }
  return &Attach(std::move(component));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& raw = *component;
  tree_->Register(raw, *this);
  components_.push_back(std::move(component));
  // Runs last, so the component is registered and in the object's list when it wakes. On an
  // inactive object, waking is not done here.
  if (activeInHierarchy_) tree_->WakeAndEnable(raw);
  return raw;
}

}  // namespace engine
