/*
 * Keeps a button's two listener lists and runs them on a press, the scene's calls first and the
 * run-time ones after. Run-time listeners are known by an id, persistent ones by their index.
 */
#include "engine/ui/Button.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneTree.h"

namespace engine {

// Ids start at 1 and count upwards even after removals, so an old id can't come to mean a newer
// listener.
Button::ListenerId Button::AddListener(std::function<void()> listener) {
  runtime_.emplace_back(++lastListener_, std::move(listener));
  return lastListener_;
}

void Button::RemoveListener(ListenerId id) {
  std::erase_if(runtime_, [&](const auto& entry) { return entry.first == id; });
}

void Button::SetPersistentEnabled(std::size_t index, bool enabled) {
  if (index >= persistent_.size()) {
    Tree().GetLog().Error("UI: \"" + Object().Path() + "\" has no listener " + std::to_string(index) + " (it has " +
                          std::to_string(persistent_.size()) + ")");
    return;
  }
  persistent_[index].enabled = enabled;
}

bool Button::PersistentEnabled(std::size_t index) const {
  return index < persistent_.size() && persistent_[index].enabled;
}

void Button::Press() {
  SceneTree& tree = Tree();
  const ComponentId self = Id();
  // Handlers may add or remove listeners, or destroy this button: walk copies and check.
  if (!InvokePersistentCalls(tree, persistent_, *this)) return;
  // Copied after the persistent calls, so a listener they add already runs in this press. One
  // removed during the loop still runs this time.
  const auto runtime = runtime_;
  for (const auto& [id, listener] : runtime) {
    listener();
    if (!tree.FindComponentById(self)) return;
  }
}

}  // namespace engine
