/*
 * Answers the game's host calls on the desktop. CallMethod logs and records a call, then Act works
 * on the state shared with the overlay object: replies go to the outbox, overlay requests to a
 * queue, notifications to a schedule. TakeMessages empties the outbox for the bridge. Overlays are
 * queued only after AttachTo has succeeded; until then Request answers for them itself. A host
 * made without options has no state, so it accepts every call and sends nothing.
 */
#include "native/DesktopHost.h"

#include <chrono>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "native/desktop/DesktopHostState.h"
#include "native/desktop/DesktopOverlay.h"
#include "platform/dates/DateTime.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

// Compares the count first, then each kind by position. Act relies on this before it reads an
// argument by index.
bool Kinds(const HostCall& call, std::initializer_list<HostArgument::Kind> kinds) {
  if (call.arguments.size() != kinds.size()) return false;
  std::size_t i = 0;
  for (HostArgument::Kind kind : kinds)
    if (call.arguments[i++].kind != kind) return false;
  return true;
}

using Kind = HostArgument::Kind;

}  // namespace

// With no overlay object attached, nothing would take a request from the queue. The start ad is
// then reported as finished at once and a video as not ready, so the game gets a reply; the
// consent and exit questions only leave a warning.
void DesktopHostState::Request(OverlayKind kind) {
  if (attached) {
    waiting.push_back(kind);
    return;
  }
  switch (kind) {
    case OverlayKind::StartAd:
      Send("OnStartAdCallback", "true");
      return;
    case OverlayKind::RewardedVideo:
    case OverlayKind::Video:
      Send("VideoADAlert", "NotReady");
      return;
    default:
      GlobalVariables::Log().Warning("HOST: the desktop host has no overlays; the question is not shown");
  }
}

DesktopHost::DesktopHost() = default;

DesktopHost::DesktopHost(DesktopHostOptions options) : state_(std::make_shared<DesktopHostState>()) {
  state_->startAdSeconds = options.startAdSeconds;
  state_->videoSeconds = options.videoSeconds;
  state_->isEU = options.isEU;
  // Without a path the optional stays empty, and "flurryAnalytics" still succeeds without writing
  // a line.
  if (!options.analyticsFile.empty()) state_->analytics.emplace(options.analyticsFile);
  state_->notifier = options.notifier ? std::move(options.notifier) : std::make_unique<LogNotifier>();
}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::AttachTo(engine::SceneTree& tree) {
  if (!state_) return false;
  engine::SceneObject* root = tree.InstantiateLayout(kLayout);
  if (!root) {
    GlobalVariables::Log().Error(std::string("HOST: the desktop host's overlays (\"") + kLayout +
                                 "\") could not be built; the start ad ends at once and no video or question shows");
    return false;
  }
  root->SetName(kObjectName);
  root->AddComponent<DesktopOverlay>(state_);
  tree.DontDestroyOnLoad(*root);
  // Set last, because from here on Request queues overlays instead of answering them. The early
  // returns above leave it untouched.
  state_->attached = true;
  return true;
}

std::vector<ScheduledNotification> DesktopHost::Scheduled() const {
  return state_ ? state_->scheduled : std::vector<ScheduledNotification>{};
}

bool DesktopHost::OverlayBusy() const { return state_ && (state_->showing || !state_->waiting.empty()); }

std::vector<HostMessage> DesktopHost::TakeMessages() {
  if (!state_) return {};
  // The exchange leaves an empty outbox behind, so each message is handed over once.
  return std::exchange(state_->outbox, {});
}

bool DesktopHost::CallMethod(const HostCall& call) {
  GlobalVariables::Log().Info("HOST: " + DescribeHostCall(call));
  // Recorded before Act decides, so calls that Act refuses appear in Calls() too.
  calls_.push_back(call);
  return !state_ || Act(call);
}

// What the phone's plug-in would do with each call. False for a method it
// does not have or arguments it cannot take, as the activity would refuse them.
bool DesktopHost::Act(const HostCall& call) {
  DesktopHostState& s = *state_;
  const std::string& m = call.method;
  // Does no bounds check: use it only after Kinds has confirmed a text at that position.
  const auto text = [&](std::size_t i) -> const std::string& { return call.arguments[i].text; };

  if (m == "enableAds") {
    if (!Kinds(call, {Kind::Text})) return false;
    // Only the first call has an effect; later ones are accepted and ignored. "onCMSReady" goes
    // first because an unattached host sends "OnStartAdCallback" from within Request, and
    // readiness has to come before it in the outbox.
    if (!s.adsEnabled) {
      s.adsEnabled = true;
      s.Send("onCMSReady", "true");
      s.Request(OverlayKind::StartAd);
    }
    return true;
  }
  if (m == "startAction" || m == "startAd") {
    if (!Kinds(call, {Kind::Text})) return false;
    if (m == "startAd")
      s.Request(OverlayKind::StartAd);
    else if (text(0) == "Reward")
      s.Request(OverlayKind::RewardedVideo);
    else if (text(0) == "Video")
      s.Request(OverlayKind::Video);
    else if (text(0) == "Exit")
      s.Request(OverlayKind::Exit);
    // "Click" and other placements show nothing on the desktop.
    return true;
  }
  if (m == "CheckConsent") {
    if (!call.arguments.empty()) return false;
    s.Request(OverlayKind::Consent);
    return true;
  }
  if (m == "CheckIfConsent") {
    if (!call.arguments.empty()) return false;
    // Tests whether an answer exists, not what it was: a stored refusal is reported as "false"
    // without asking again, and only a missing answer opens the question.
    if (s.consentAnswer) {
      s.Send("IsEU", s.isEU ? "true" : "false");
      s.Send("OnConsentCallback", *s.consentAnswer ? "true" : "false");
    } else {
      s.Request(OverlayKind::Consent);
    }
    return true;
  }
  if (m == "SetGDPRConsent" || m == "SetCCPAConsent") {
    if (!Kinds(call, {Kind::Boolean})) return false;
    // A phone's host stores the GDPR choice and reports it back; CCPA is stored by the game.
    if (m == "SetGDPRConsent") s.Send("SetGDPR", call.arguments[0].AsBoolean() ? "True" : "False");
    return true;
  }
  if (m == "flurryAnalytics") {
    if (!Kinds(call, {Kind::Text})) return false;
    std::string error;
    // A failed write is logged but the call still returns true, since false would be reported as a
    // host that could not be reached.
    if (s.analytics && !s.analytics->Append(text(0), &error))
      GlobalVariables::Log().Warning("HOST: analytics event not written: " + error);
    return true;
  }
  if (m == "sendNotification") {
    if (!Kinds(call, {Kind::Text, Kind::Integer, Kind::Integer})) return false;
    const int seconds = call.arguments[1].AsInteger();
    const int id = call.arguments[2].AsInteger();
    // Scheduling an id again replaces its earlier entry, so an id is pending at most once. A
    // negative delay counts as zero: with the clock at 12, a delay of 30 is due at 42 and one of
    // -5 at 12.
    std::erase_if(s.scheduled, [id](const ScheduledNotification& n) { return n.id == id; });
    s.scheduled.push_back({id, text(0), s.clock + (seconds > 0 ? seconds : 0)});
    return true;
  }
  if (m == "cancelNotification") {
    if (!Kinds(call, {Kind::Integer})) return false;
    const int id = call.arguments[0].AsInteger();
    std::erase_if(s.scheduled, [id](const ScheduledNotification& n) { return n.id == id; });
    // Close is called whether or not an entry was still pending, since the notification may have
    // left the schedule already.
    if (s.notifier) s.notifier->Close(id);
    return true;
  }
  if (m == "getCurrentTimeFromServer") {
    s.Send("CurrentTime", platform::FormatHostTime(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())));
    return true;
  }
  if (m == "isActionLoaded") {
    if (!Kinds(call, {Kind::Text})) return false;
    s.Send("isActionLoadedResult", "Ready#" + text(0));
    return true;
  }
  if (m == "isVideoReady") {
    s.Send("VideoADAlert", "Ready");
    return true;
  }
  if (m == "IsInterstitialReady") {
    if (!Kinds(call, {Kind::Text})) return false;
    s.Send("InterstitialStatus", "NotReady#" + text(0));
    return true;
  }
  if (m == "showBanner") {
    s.Send("BannerAlert", "Unavailable");
    return true;
  }
  // Known methods that have nothing to show on the desktop.
  for (const char* quiet : {"LoadFbVideo", "hideBanner", "getValue", "getValueFromServer", "getNativeId",
                            "ShowMoxalineCMSInterstitial"})
    if (m == quiet) return true;
  // An unknown name counts as a failed call, which MoxalineCMS::Call logs as an error.
  return false;
}

}  // namespace game
