#pragma once
// How a playback component reaches the components it works with: it finds
// them once, by their fixed paths, and keeps plain references in a small
// struct of its own. When one that must be there is missing, the search
// reports it once (what, where it looked, from which object) and the
// component keeps no references at all: each of its entry points then
// returns at once instead of checking every collaborator at every step.
//
//   struct Links { MenuManager& menu; ActorManager& actors; };
//   Collaborators<Links> links_;
//   ...
//   CollaboratorSearch search(*this, "StoryManager");
//   auto* menu = search.On<MenuManager>("Canvas", "MenuManager");
//   auto* actors = search.Beside<ActorManager>("ActorManager");
//   if (search.Complete()) links_.Set({*menu, *actors});

#include <optional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"

namespace game {

// The references a component found; empty until found, and empty in a copy
// (an instantiated copy finds its own when it wakes).
template <typename Links>
class Collaborators {
 public:
  Collaborators() = default;
  Collaborators(const Collaborators& /*other*/) {}
  Collaborators& operator=(const Collaborators&) = delete;

  void Set(Links links) { links_.emplace(std::move(links)); }
  void Clear() { links_.reset(); }
  explicit operator bool() const { return links_.has_value(); }
  Links* operator->() { return &*links_; }
  const Links* operator->() const { return &*links_; }

 private:
  std::optional<Links> links_;
};

// One search for the collaborators of one component.
class CollaboratorSearch {
 public:
  CollaboratorSearch(const engine::Component& self, std::string_view who) : self_(self), who_(who) {}

  // The component of type T on the object at path (from the scene roots).
  template <typename T>
  T* On(std::string_view path, std::string_view what) {
    engine::SceneObject* object = self_.Tree().Find(path);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found) Missing(std::string(what) + " on \"" + std::string(path) + "\"");
    return found;
  }
  // The component of type T on the searching component's own object.
  template <typename T>
  T* Beside(std::string_view what) {
    T* found = self_.Object().GetComponent<T>();
    if (!found) Missing(std::string(what) + " on its own object");
    return found;
  }
  // The first component of type T anywhere in the loaded scenes.
  template <typename T>
  T* InScene(std::string_view what) {
    T* found = self_.Tree().FindFirst<T>();
    if (!found) Missing(std::string(what) + " anywhere in the scene");
    return found;
  }
  // An object at path from the scene roots, or below the searching object when below is set.
  engine::SceneObject* Object(std::string_view path, const engine::SceneObject* below = nullptr) {
    engine::SceneObject* found = below ? below->Find(path) : self_.Tree().Find(path);
    if (!found) Missing("object \"" + std::string(path) + "\"" + (below ? " below \"" + below->Path() + "\"" : ""));
    return found;
  }
  // Reports a collaborator found some other way (for example one that registers itself).
  template <typename T>
  T* Require(T* found, std::string_view what) {
    if (!found) Missing(std::string(what));
    return found;
  }

  bool Complete() const { return missing_ == 0; }

 private:
  void Missing(const std::string& what) {
    ++missing_;
    self_.Tree().GetLog().Error(who_ + " on \"" + self_.Object().Path() + "\": no " + what + "; the " + who_ +
                                " does nothing in this scene");
  }

  const engine::Component& self_;
  std::string who_;
  int missing_ = 0;
};

}  // namespace game
