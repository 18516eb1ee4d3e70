#pragma once
// Listeners set in scene data: a target object, a method name (optionally of
// one component type) and a fixed argument, switched on or off by index.
//
//   <OnClick target="Canvas" method="GoToHome"/>
//   <OnClick target="." component="Menu" method="SetLevel" int="2" enabled="false"/>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {

class Fields;
class SceneTree;

struct PersistentCall {
  ObjectId target = 0;
  std::string targetPath;  // as written, for messages
  std::string component;   // type name; empty: the first component with the method
  std::string method;
  MethodArg arg;
  bool enabled = true;
};

// Reads every <element> child of a component element; targets and methods are
// checked once the scene is built.
void ReadPersistentCalls(Fields& fields, std::string_view element, std::vector<PersistentCall>& calls);
// Runs one call; a gone target or method is logged naming the owner.
void InvokePersistentCall(SceneTree& tree, const PersistentCall& call, const Component& owner);
// Runs the enabled calls in order. Handlers may add or remove listeners or
// destroy the owner, so a copy is walked; false once the owner is gone.
bool InvokePersistentCalls(SceneTree& tree, std::vector<PersistentCall> calls, const Component& owner);
void RemapPersistentCalls(std::vector<PersistentCall>& calls, const ReferenceMap& map);

}  // namespace engine
