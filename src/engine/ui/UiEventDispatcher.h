#pragma once
// Sends pointer input to UI controls. Exactly the current dispatcher
// receives pointers; with none enabled, controls do not react. Disabling it
// switches all UI input off, enabling it again switches it back on.

#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

class UiEventDispatcher : public ComponentOf<UiEventDispatcher> {
 public:
  // Pointer travel (reference pixels) after which a press becomes a drag.
  float dragThreshold = 10;

  static UiEventDispatcher* Current(SceneTree& tree);
  void SetAsCurrent();

  void OnEnable() override;
  void OnDisable() override;
  void Describe(FieldVisitor& f) override;

  void Process(const std::vector<PointerEvent>& events);

 private:
  struct Press {
    ComponentId handler = 0;      // took the press
    ComponentId dragHandler = 0;  // would take a drag
    Vec2 start;
    Vec2 last;
    bool dragging = false;
  };
  std::map<int, Press> presses_;
};

}  // namespace engine
