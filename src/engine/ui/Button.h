#pragma once
// A button: clicking it runs its persistent listeners (set in the scene, in
// order, each switchable by index) and then its run-time listeners.

#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
 public:
  using ListenerId = std::uint64_t;

  ListenerId AddListener(std::function<void()> listener);
  void RemoveListener(ListenerId id);
  // Removes the run-time listeners; the scene's stay.
  void RemoveAllListeners() { runtime_.clear(); }
  std::size_t RuntimeListenerCount() const { return runtime_.size(); }

  std::size_t PersistentCount() const { return persistent_.size(); }
  // Out-of-range indices are logged and ignored.
  void SetPersistentEnabled(std::size_t index, bool enabled);
  bool PersistentEnabled(std::size_t index) const;
  const std::vector<PersistentCall>& Persistent() const { return persistent_; }

  // Runs the click handlers, interactable or not (what the back key does).
  void Press();

  void OnPointerClick(const PointerData&) override { Press(); }
  // Copies take the scene's listeners; run-time listeners stay with the original.
  void Describe(FieldVisitor& f) override {
    Selectable::Describe(f);
    f.Calls("OnClick", persistent_);
  }

 private:
  std::vector<PersistentCall> persistent_;
  std::vector<std::pair<ListenerId, std::function<void()>>> runtime_;
  ListenerId lastListener_ = 0;
};

}  // namespace engine
