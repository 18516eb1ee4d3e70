#pragma once
// The component on the desktop host's kept object: it runs the host's clock,
// fires due notifications and shows the overlays one at a time, answering
// with the messages a phone's host would send.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "native/desktop/DesktopHostState.h"

namespace engine {
class SceneObject;
}

namespace game {

class DesktopOverlay : public engine::ComponentOf<DesktopOverlay> {
 public:
  explicit DesktopOverlay(std::shared_ptr<DesktopHostState> state = nullptr) : state_(std::move(state)) {}

  void Awake() override;
  void Update() override;

  // The buttons of the cards.
  void CloseVideo();
  void AnswerConsent(bool allowed);
  void AnswerExit(bool leave);

 private:
  void Show(OverlayKind kind);
  void Close();
  void FireDueNotifications();
  engine::SceneObject* Card(OverlayKind kind) const;
  void SetCountdown(float secondsLeft);

  std::shared_ptr<DesktopHostState> state_;
  OverlayKind current_ = OverlayKind::StartAd;
  float left_ = 0;  // seconds until the current card ends by itself
};

}  // namespace game
