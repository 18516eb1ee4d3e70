/*
 * Plays the queued overlays one at a time and delivers notifications as they fall due. Update
 * advances the shared clock, takes the front of the waiting queue when nothing shows, and counts
 * start ads and videos down; consent and exit cards wait for their buttons. Show and Close mirror
 * each other on the same scene objects and put their messages in the shared outbox. The button
 * handlers check which card is showing before they act.
 */
#include "native/desktop/DesktopOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventDispatcher.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

constexpr const char* kBlocker = "Blocker";

const char* CardName(OverlayKind kind) {
  switch (kind) {
    case OverlayKind::StartAd: return "StartAd";
    case OverlayKind::RewardedVideo:
    case OverlayKind::Video: return "Video";
    case OverlayKind::Consent: return "Consent";
    case OverlayKind::Exit: return "Exit";
  }
  // Reached only by a value outside the enumeration, since the cases cover each named kind.
  return "StartAd";
}

}  // namespace

engine::SceneObject* DesktopOverlay::Card(OverlayKind kind) const { return Object().Find(CardName(kind)); }

void DesktopOverlay::Awake() {
  // Buttons hold this component's identity, not a pointer: the object may go first.
  const engine::ComponentId self = Id();
  engine::SceneTree& tree = Tree();
  // A missing button is logged and skipped, so the remaining ones are still wired.
  auto wire = [&](const char* path, auto action) {
    engine::SceneObject* object = Object().Get(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      GlobalVariables::Log().Error(std::string("HOST: the desktop host's layout has no button \"") + path + "\"");
      return;
    }
    // The component is looked up again at each click, and a click after it has gone does nothing.
    // The tree is captured by reference and must outlive the listener.
    button->AddListener([&tree, self, action] {
      if (auto* overlay = tree.FindComponent<DesktopOverlay>(self)) action(*overlay);
    });
  };
  wire("Video/Close", [](DesktopOverlay& o) { o.CloseVideo(); });
  wire("Consent/Yes", [](DesktopOverlay& o) { o.AnswerConsent(true); });
  wire("Consent/No", [](DesktopOverlay& o) { o.AnswerConsent(false); });
  wire("Exit/Leave", [](DesktopOverlay& o) { o.AnswerExit(true); });
  wire("Exit/Stay", [](DesktopOverlay& o) { o.AnswerExit(false); });
}

void DesktopOverlay::Update() {
  if (!state_) return;
  // Ads and notifications run on the host's own clock: a paused game does not stop them.
  const float dt = Tree().Time().unscaledDeltaTime;
  state_->clock += dt;
  FireDueNotifications();

  if (!state_->showing) {
    if (state_->waiting.empty()) return;
    Show(state_->waiting.front());
    state_->waiting.pop_front();
    // The countdown starts with the next frame, so the time of the frame that opens a card is not
    // taken from it.
    return;
  }
  if (current_ != OverlayKind::StartAd && current_ != OverlayKind::RewardedVideo && current_ != OverlayKind::Video)
    return;
  left_ -= dt;
  if (current_ != OverlayKind::StartAd) SetCountdown(left_);
  if (left_ > 0) return;
  const OverlayKind ended = current_;
  // Closing comes first, so the game gets its input back before it hears the outcome. A full
  // rewarded video sends TurnOffUserInteraction, VideoADAlert Started, TurnOnUserInteraction,
  // VideoADAlert Ended and RewardFinished 1, in that order.
  Close();
  if (ended == OverlayKind::StartAd) {
    state_->Send("OnStartAdCallback", "true");
  } else {
    state_->Send("VideoADAlert", "Ended");
    if (ended == OverlayKind::RewardedVideo) state_->Send("RewardFinished", "1");
  }
}

void DesktopOverlay::Show(OverlayKind kind) {
  // Close finds the card to hide through this field, so it must be set for each overlay. Child
  // objects that are not found are skipped, and the messages and the countdown go on without them.
  current_ = kind;
  state_->showing = true;
  engine::SceneObject& root = Object();
  root.SetAsLastSibling();  // drawn above every other kept object
  if (auto* dispatcher = root.GetComponent<engine::UiEventDispatcher>()) dispatcher->SetEnabled(true);
  if (auto* blocker = root.Find(kBlocker)) blocker->SetActive(true);
  if (auto* card = Card(kind)) card->SetActive(true);
  // One card serves both videos; its title says which.
  if (auto* title = Object().Find("Video/Title"); title && kind != OverlayKind::StartAd)
    if (auto* text = title->GetComponent<engine::Text>())
      text->text = kind == OverlayKind::RewardedVideo ? "Rewarded video" : "Video";
  state_->Send("TurnOffUserInteraction");
  switch (kind) {
    case OverlayKind::StartAd:
      left_ = state_->startAdSeconds;
      break;
    case OverlayKind::RewardedVideo:
    case OverlayKind::Video:
      left_ = state_->videoSeconds;
      SetCountdown(left_);
      state_->Send("VideoADAlert", "Started");
      break;
    default:
      // Consent and exit cards have no time limit; Update returns before it reads this value for
      // them.
      left_ = 0;
  }
}

void DesktopOverlay::Close() {
  engine::SceneObject& root = Object();
  if (auto* card = Card(current_)) card->SetActive(false);
  if (auto* blocker = root.Find(kBlocker)) blocker->SetActive(false);
  if (auto* dispatcher = root.GetComponent<engine::UiEventDispatcher>()) dispatcher->SetEnabled(false);
  // Lets Update take the next waiting overlay; current_ keeps the old kind, which is why the
  // button handlers test showing as well.
  state_->showing = false;
  state_->Send("TurnOnUserInteraction");
}

void DesktopOverlay::SetCountdown(float secondsLeft) {
  auto* countdown = Object().Find("Video/Countdown");
  auto* text = countdown ? countdown->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  // Rounded up, so 4.2 seconds left reads "5 s" and "0 s" appears only when the time is over. A
  // negative rest is held at 0.
  const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0F)));
  text->text = std::to_string(whole) + " s";
}

void DesktopOverlay::CloseVideo() {
  if (!state_ || !state_->showing || (current_ != OverlayKind::RewardedVideo && current_ != OverlayKind::Video))
    return;
  // Closed before the end: no reward, as on a phone.
  Close();
}

void DesktopOverlay::AnswerConsent(bool allowed) {
  if (!state_ || !state_->showing || current_ != OverlayKind::Consent) return;
  Close();
  // The answer is stored before its messages are queued, and IsEU goes ahead of OnConsentCallback.
  state_->consentAnswer = allowed;
  state_->Send("IsEU", state_->isEU ? "true" : "false");
  state_->Send("OnConsentCallback", allowed ? "true" : "false");
}

void DesktopOverlay::AnswerExit(bool leave) {
  if (!state_ || !state_->showing || current_ != OverlayKind::Exit) return;
  Close();
  // Staying just closes the card; no message carries the answer.
  if (leave) Tree().App().Quit();
}

// Needs a notifier in the state as soon as something is due. An entry due at 10 fires in the first
// frame whose clock is 10 or more. Due entries leave the schedule before they are shown, so each
// fires once, and those due in the same frame appear in list order, not by due time.
void DesktopOverlay::FireDueNotifications() {
  auto& scheduled = state_->scheduled;
  std::vector<ScheduledNotification> due;
  std::erase_if(scheduled, [&](const ScheduledNotification& n) {
    if (n.dueAt > state_->clock) return false;
    due.push_back(n);
    return true;
  });
  for (const ScheduledNotification& n : due) state_->notifier->Show(n.id, n.text);
}

}  // namespace game
