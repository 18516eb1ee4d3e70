/*
 * Finds a component by its type name and keeps only its id and that name. Each call resolves the
 * id afresh, so a peer that has since gone gives a logged failure and false, not a stale pointer.
 */
#include "playback/stage/NamedPeer.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"

namespace game::stage {

NamedPeer NamedPeer::OnObject(const engine::SceneObject* object, std::string_view typeName) {
  if (object)
    for (const auto& component : object->Components())
      if (component->TypeName() == typeName) return {component->Id(), std::string(typeName)};
  // A failed search still carries the type name beside id 0, so a later Call can log which peer is
  // absent.
  return {0, std::string(typeName)};
}

NamedPeer NamedPeer::InTree(const engine::SceneTree& tree, std::string_view typeName) {
  for (engine::Component* component : tree.FindAll<engine::Component>())
    if (component->TypeName() == typeName) return {component->Id(), std::string(typeName)};
  return {0, std::string(typeName)};
}

engine::Component* NamedPeer::Get(const engine::SceneTree& tree) const {
  return id_ ? tree.FindComponentById(id_) : nullptr;
}

engine::SceneObject* NamedPeer::Object(const engine::SceneTree& tree) const {
  engine::Component* component = Get(tree);
  return component ? &component->Object() : nullptr;
}

bool NamedPeer::Call(const engine::SceneTree& tree, std::string_view method, const engine::MethodArg& arg,
                     std::string_view caller) const {
  engine::Component* component = Get(tree);
  if (!component) {
    tree.GetLog().Error(std::string(caller) + ": no " + typeName_ + " in the scene to call " + std::string(method));
    return false;
  }
  // A value here means the registry could not make the call, and its text becomes the reason in
  // the log.
  if (auto failure = tree.Registry().Call(*component, method, arg)) {
    tree.GetLog().Error(std::string(caller) + ": " + typeName_ + "." + std::string(method) + " failed: " + *failure);
    return false;
  }
  return true;
}

}  // namespace game::stage
