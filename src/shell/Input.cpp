/*
 * Puts a static on/off flag, overRideNeeded, between the game and the engine's input. The Get
 * functions ask the engine directly through source, while Update copies the pointer and touches
 * into static fields for code that reads those. Awake makes its own tree the source and subscribes
 * once to the host's switch. Switching off disables the UI dispatcher and keeps its id in last;
 * switching on uses that id to enable the same one again.
 */
#include "shell/Input.h"

#include "engine/scene/SceneTree.h"
#include "engine/ui/UiEventDispatcher.h"
#include "native/MoxalineCMS.h"

namespace game {

namespace {

// The tree of the live facade component: the scene whose input is read.
engine::SceneTree* source = nullptr;
// Teardown compares this id with its own, so an old scene's component that goes after a newer
// Awake does not clear the newer source.
engine::ComponentId sourceComponent = 0;
// The dispatcher switched off, by identity: its scene may be gone at the switch-on.
engine::ComponentId last = 0;
// Guards against a second handler when another scene's component awakes.
bool subscribed = false;

}  // namespace

// Null before the first Awake and after the registered component has gone; the bool queries then
// answer false.
const engine::Input* Input::EngineInput() { return source ? &source->GetInput() : nullptr; }

bool Input::GetKey(int key) {
  const engine::Input* in = EngineInput();
  return !overRideNeeded && in && in->GetKey(key);
}
bool Input::GetKeyDown(int key) {
  const engine::Input* in = EngineInput();
  return !overRideNeeded && in && in->GetKeyDown(key);
}
bool Input::GetKeyUp(int key) {
  const engine::Input* in = EngineInput();
  return !overRideNeeded && in && in->GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
  const engine::Input* in = EngineInput();
  return !overRideNeeded && in && in->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  const engine::Input* in = EngineInput();
  return !overRideNeeded && in && in->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const engine::Input* in = EngineInput();
  return !overRideNeeded && in && in->GetMouseButtonUp(button);
}
engine::Touch Input::GetTouch(int index) {
  const engine::Input* in = EngineInput();
  // The result is in phase Began even here, so the phase alone does not tell a caller that the
  // screen is being touched.
  if (overRideNeeded || !in) return engine::Touch{0, {0, 0}, engine::Touch::Phase::Began};
  return in->GetTouch(index);
}

void Input::TurnOffUserInteraction() {
  // With no source yet only the flag and fields change; the next component's OnEnable then holds
  // its dispatcher back.
  if (!overRideNeeded && source) {
    if (auto* dispatcher = engine::UiEventDispatcher::Current(*source)) {
      last = dispatcher->Id();
      dispatcher->SetEnabled(false);
    }
  }
  overRideNeeded = true;
  // Cleared at once and not left to Update, so code that runs earlier in the frame reads no old
  // touches.
  touchCount = 0;
  touches.clear();
  mousePosition = outsite;
}

void Input::TurnOnUserInteraction() {
  if (!overRideNeeded) return;
  overRideNeeded = false;
  if (source && last) {
    if (auto* dispatcher = source->FindComponent<engine::UiEventDispatcher>(last)) {
      dispatcher->SetEnabled(true);
      dispatcher->SetAsCurrent();
    }
  }
  // Forgotten even when the lookup found nothing, so a later switch-on does not search for a
  // dispatcher that has gone.
  last = 0;
}

// Leaves subscribed alone: clearing it would make the next Awake add a second handler to the host
// event.
void Input::ResetForTests() {
  overRideNeeded = false;
  last = 0;
  mousePosition = {};
  touchCount = 0;
  touches.clear();
}

void Input::Awake() {
  source = &Tree();
  sourceComponent = Id();
  multiTouchEnabled = Tree().GetInput().multiTouchEnabled;
  if (!subscribed) {
    // The state is static, so the subscription is too: once for the run.
    subscribed = true;
    MoxalineCMS::OnUserInteraction.Subscribe([](bool on) {
      if (on)
        TurnOnUserInteraction();
      else
        TurnOffUserInteraction();
    });
  }
}

void Input::OnEnable() { KeepDispatcherOff(); }

void Input::KeepDispatcherOff() {
  // A scene opened while interaction is off would otherwise take taps: its
  // dispatcher is new, not the one switched off.
  if (!overRideNeeded) return;
  auto* dispatcher = engine::UiEventDispatcher::Current(Tree());
  // A dispatcher that is already off is not recorded, so last keeps the one that was switched off
  // here.
  if (!dispatcher || !dispatcher->Enabled()) return;
  last = dispatcher->Id();
  dispatcher->SetEnabled(false);
}

Input::~Input() {
  // After OnDestroy the stored id is 0 or another component's, and this does nothing.
  if (sourceComponent == Id() && sourceComponent != 0) {
    source = nullptr;
    sourceComponent = 0;
  }
}

void Input::OnDestroy() {
  if (sourceComponent != Id()) return;
  source = nullptr;
  sourceComponent = 0;
}

void Input::Update() {
  const engine::Input& in = Tree().GetInput();
  const engine::Vec2 pointer = in.PointerPosition();
  mousePosition = {pointer.x, pointer.y, 0};
  deviceOrientation = DeviceOrientation::Portrait;
  acceleration = {};
  // The pointer was already copied above, so the off state has to overwrite it here, after the
  // copy.
  if (overRideNeeded) {
    touchCount = 0;
    touches.clear();
    mousePosition = outsite;
    return;
  }
  touchCount = in.TouchCount();
  touches.clear();
  for (int i = 0; i < touchCount; ++i) touches.push_back(in.GetTouch(i));
}

}  // namespace game
