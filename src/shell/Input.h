#pragma once
// The game's input facade. Every key and pointer query of the game goes
// here instead of to the engine, so that the native host can switch user
// interaction off as a whole ("TurnOffUserInteraction", and later
// "TurnOnUserInteraction", through MoxalineCMS::OnUserInteraction): while it
// is off no key, button or touch is reported, the pointer reads far outside
// the screen and the scene's UI event dispatcher is disabled, so no button
// reacts either.
//
// The state is static and holds across scene loads; the component (one per
// scene, after the scene's UiEventDispatcher) copies the engine's frame into
// the public fields and keeps a scene opened while interaction is off from
// taking taps.

#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace game {

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

enum class DeviceOrientation { Unknown, Portrait };

class Input : public engine::ComponentOf<Input> {
 public:
  static constexpr Vector3 outsite{-55555, 555555, 55555};

  static inline bool overRideNeeded = false;
  static inline Vector3 mousePosition;
  static inline int touchCount = 0;
  static inline std::vector<engine::Touch> touches;
  static inline Vector3 acceleration;
  static inline DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;
  static inline bool multiTouchEnabled = true;

  static bool GetKey(int key);
  static bool GetKeyDown(int key);
  static bool GetKeyUp(int key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static engine::Touch GetTouch(int index);

  // A second switch-off keeps the dispatcher the first one remembered.
  static void TurnOffUserInteraction();
  // Nothing unless interaction is off.
  static void TurnOnUserInteraction();
  static void ResetForTests();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // A tree freed without OnDestroy leaves no input source behind.
  ~Input() override;
  void Update() override;
  // Copying the frame changes nothing while no input arrives, and frames
  // with input are never skipped.
  int IdleFrames(float /*deltaTime*/, int limit) const override { return limit; }

 private:
  static const engine::Input* EngineInput();
  // Holds the current dispatcher back while interaction is off.
  void KeepDispatcherOff();
};

}  // namespace game
