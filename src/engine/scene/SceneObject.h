#pragma once
// A named object of a scene: active flag, tag, parent and ordered children,
// a rectangle transform and components. Objects own their children and
// components; the scene tree owns the roots.
//
// Paths are names joined by '/', looked up child by child in sibling order
// (the first child of a name wins). Lookups find inactive objects too.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class SceneTree;

class SceneObject {
 public:
  SceneObject(SceneTree& tree, ObjectId id, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  ObjectId Id() const { return id_; }
  SceneTree& Tree() const { return *tree_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // --- activation ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Components below are enabled or disabled at once, in tree order.
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  // --- hierarchy ---
  SceneObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t index) const;
  // The children in sibling order, as a fresh list (safe to change the tree while walking it).
  std::vector<SceneObject*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // Moves this object under parent (nullptr: a root of its scene), as the
  // last child. With keepWorldPlacement the object stays where it is on
  // screen; without, its local placement is kept.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  bool IsChildOf(const SceneObject& ancestor) const;
  // "Canvas/Panel/Talk" style path from the scene root.
  std::string Path() const;

  // The first direct child of that name that is not being destroyed (so a
  // replacement made this frame is found, not its doomed original).
  SceneObject* LiveChild(std::string_view name) const;
  // Quiet lookup below this object: nullptr when absent.
  SceneObject* Find(std::string_view path) const;
  // Loud lookup: logs "SCENE: object not found: "path" (relative to "name")" when absent.
  SceneObject* Get(std::string_view path) const;

  // --- placement ---
  RectTransform& Rect() { return rect_; }
  const RectTransform& Rect() const { return rect_; }
  // Object space -> screen (reference pixels), and this object's rectangle in object space.
  Affine WorldMatrix() const;
  RectF2 LocalRect() const;
  // Screen-space centre of the rectangle.
  Vec2 WorldCenter() const;

  // --- components ---
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) return typed;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) found.push_back(typed);
    return found;
  }
  // This object first, then its descendants in tree order.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Creates a registered component type by name; nullptr (logged) when unknown.
  Component* AddComponent(std::string_view typeName);
  // Attaches a component; it wakes and enables at once if the object is active.
  Component& Attach(std::unique_ptr<Component> component);

 private:
  friend class SceneTree;
  friend class SceneBuilder;
  friend class CanvasWalker;

  SceneTree* tree_;
  ObjectId id_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  int sceneHandle_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
};

}  // namespace engine
