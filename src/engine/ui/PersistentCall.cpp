/*
 * Parses listener elements into calls and runs them by method name through the registry. Reading
 * has two stages: fields are parsed at once, while target and argument paths become object ids in
 * an after-build step, when the objects they name can be looked up. Running a call finds its
 * target and receiver afresh each time, so a destroyed target ends in a logged error instead of a
 * stale pointer.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneTree.h"

namespace engine {

namespace {

// With a component name given, other types are skipped; without one, the first component that has
// the method wins. Null when none fits.
Component* Receiver(const SceneTree& tree, SceneObject& target, const PersistentCall& call) {
  for (const auto& c : target.Components()) {
    if (!call.component.empty() && c->TypeName() != call.component) continue;
    if (tree.Registry().FindMethod(*c, call.method)) return c.get();
  }
  return nullptr;
}

}  // namespace

void ReadPersistentCalls(Fields& fields, std::string_view element, std::vector<PersistentCall>& calls) {
  calls.clear();
  for (Fields& f : fields.Children(element)) {
    PersistentCall call;
    f.Read("target", call.targetPath);
    f.Read("component", call.component);
    f.Read("method", call.method);
    f.Read("enabled", call.enabled);
    int i = 0;
    float x = 0;
    std::string text;
    std::string objectPath;
    // The first argument present wins, in the order int, float, text, object; the chain stops
    // there and does not read the others.
    if (f.Read("int", i)) call.arg = i;
    else if (f.Read("float", x)) call.arg = x;
    else if (f.Read("text", text)) call.arg = text;
    else if (f.Read("object", objectPath)) call.arg = ObjectArgument{};
    for (const std::string& unread : f.Unread()) f.Error("unknown field \"" + unread + "\"");
    if (call.method.empty()) {
      f.Error("listener without a method; skipped");
      continue;
    }
    if (call.targetPath.empty()) call.targetPath = ".";
    const std::size_t index = calls.size();
    calls.push_back(call);
    // The vector is not resized after reading, so the index stays good until the steps run.
    std::vector<PersistentCall>* list = &calls;
    // An index is captured rather than an element pointer, since later push_backs may move the
    // elements. The vector object itself must stay at its address until these steps run.
    f.AfterBuild([f, list, index, objectPath] {
      if (index >= list->size()) return;  // the component re-read its listeners (an override)
      PersistentCall& c = (*list)[index];
      SceneObject* target = f.Resolve(c.targetPath);
      if (!target) {
        f.Error("listener target: unknown path \"" + c.targetPath + "\"");
        return;
      }
      c.target = target->Id();
      // A missing method is only reported here: the call keeps its target id, and running it
      // searches for the receiver again.
      if (!Receiver(f.Tree(), *target, c))
        f.Error("unknown method \"" + c.method + "\"" + (c.component.empty() ? "" : " of " + c.component) +
                " on \"" + c.targetPath + "\"");
      if (std::holds_alternative<ObjectArgument>(c.arg)) {
        if (SceneObject* o = f.Resolve(objectPath))
          c.arg = ObjectArgument{o->Id()};
        else
          f.Error("listener argument: unknown path \"" + objectPath + "\"");
      }
    });
  }
}

void InvokePersistentCall(SceneTree& tree, const PersistentCall& call, const Component& owner) {
  SceneObject* target = tree.FindById(call.target);
  if (!target) {
    tree.GetLog().Error("UI: \"" + owner.Object().Path() + "\": listener target \"" + call.targetPath +
                        "\" is gone");
    return;
  }
  Component* receiver = Receiver(tree, *target, call);
  if (!receiver) {
    tree.GetLog().Error("UI: \"" + owner.Object().Path() + "\": no method \"" + call.method + "\" on \"" +
                        target->Path() + "\"");
    return;
  }
  if (auto error = tree.Registry().Call(*receiver, call.method, call.arg))
    tree.GetLog().Error("UI: \"" + owner.Object().Path() + "\": " + *error);
}

bool InvokePersistentCalls(SceneTree& tree, std::vector<PersistentCall> calls, const Component& owner) {
  const ComponentId self = owner.Id();
  for (const PersistentCall& call : calls) {
    if (call.enabled) InvokePersistentCall(tree, call, owner);
    // Looked up by id because the handler may have destroyed the owner, which leaves the reference
    // dangling.
    if (!tree.FindComponentById(self)) return false;
  }
  return true;
}

void RemapPersistentCalls(std::vector<PersistentCall>& calls, const ReferenceMap& map) {
  for (PersistentCall& call : calls) {
    // Ids that are not in the map stay as they are, so they keep naming the same object as before.
    if (auto it = map.find(call.target); it != map.end()) call.target = it->second;
    if (auto* o = std::get_if<ObjectArgument>(&call.arg))
      if (auto it = map.find(o->id); it != map.end()) o->id = it->second;
  }
}

}  // namespace engine
