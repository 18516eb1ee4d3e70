#pragma once
// A collaborator of another part of the game, reached by its registered type
// name and called by method name through the registry, so the stage code
// needs none of its headers. It is held by identity and looked up again on
// each call; a collaborator that has gone, or a method it lacks, is logged.

#include <string>
#include <string_view>

#include "engine/scene/Ids.h"
#include "engine/scene/Registry.h"

namespace engine {
class Component;
class SceneObject;
class SceneTree;
}  // namespace engine

namespace game::stage {

class NamedPeer {
 public:
  NamedPeer() = default;

  // The first component of that registered type on object (nothing when absent).
  static NamedPeer OnObject(const engine::SceneObject* object, std::string_view typeName);
  // The first live component of that registered type in the loaded scenes.
  static NamedPeer InTree(const engine::SceneTree& tree, std::string_view typeName);

  explicit operator bool() const { return id_ != 0; }
  const std::string& TypeName() const { return typeName_; }
  engine::Component* Get(const engine::SceneTree& tree) const;
  engine::SceneObject* Object(const engine::SceneTree& tree) const;

  // Calls the method; false (logged, naming who asked) when the peer is gone
  // or refuses the call.
  bool Call(const engine::SceneTree& tree, std::string_view method, const engine::MethodArg& arg = {},
            std::string_view caller = "STAGE") const;

 private:
  NamedPeer(engine::ComponentId id, std::string typeName) : id_(id), typeName_(std::move(typeName)) {}
  engine::ComponentId id_ = 0;
  std::string typeName_;
};

}  // namespace game::stage
