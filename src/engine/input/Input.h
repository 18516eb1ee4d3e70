#pragma once
// Keys, pointer buttons and touches as of the current frame. The frame loop
// feeds the events that arrived since the last frame; "down" and "up" mean
// "changed during this frame".

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/InputEvent.h"
#include "engine/scene/Math.h"

namespace engine {

inline constexpr int kKeyBack = 27;  // the back key; Escape on desktop

// Key code of a key name ("Escape", "Space", "Return", "A", "F1", ...); -1 when unknown.
int KeyCodeFromName(std::string_view name);
std::string KeyNameFromCode(int code);

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int fingerId = 0;
  Vec2 position;
  Phase phase = Phase::Began;
};

class Input {
 public:
  // Clears what only lasts one frame.
  void BeginFrame();
  void Apply(const InputEvent& event);

  bool GetKey(int code) const { return held_.count(code) > 0; }
  bool GetKeyDown(int code) const { return down_.count(code) > 0; }
  bool GetKeyUp(int code) const { return up_.count(code) > 0; }

  Vec2 PointerPosition() const { return pointer_; }
  bool GetMouseButton(int button) const { return buttonsHeld_.count(button) > 0; }
  bool GetMouseButtonDown(int button) const { return buttonsDown_.count(button) > 0; }
  bool GetMouseButtonUp(int button) const { return buttonsUp_.count(button) > 0; }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // An all-zero touch for an index out of range.
  Touch GetTouch(int index) const;
  bool multiTouchEnabled = true;

  // The text typed in this frame, in order (UTF-8); empty when none.
  const std::string& TypedText() const { return typed_; }

  // The pointer events of this frame, in order, for the UI dispatcher.
  const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

 private:
  std::set<int> held_, down_, up_;
  std::set<int> buttonsHeld_, buttonsDown_, buttonsUp_;
  Vec2 pointer_;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> pointerEvents_;
  std::string typed_;
};

}  // namespace engine
