#pragma once
// The native host on the desktop, standing in for the phone's plug-in the way
// a real one behaves (docs/native.md):
//
//   "enableAds"        "onCMSReady" true, then the start ad: a card for a few
//                      seconds, then "OnStartAdCallback"
//   "startAction"      "Reward": a video with a countdown; watched to the end
//                      "RewardFinished", closed early nothing. "Video": the
//                      same without a reward. "Exit": asks whether to leave.
//   "CheckConsent"     the consent question; the answer sends "IsEU" (a
//                      setting) and "OnConsentCallback"
//   "flurryAnalytics"  one JSON line appended to the analytics file
//   "sendNotification" shown after its delay while the program runs (the
//                      notification service or the log); "cancelNotification"
//                      takes it back
//
// Every overlay is wrapped in "TurnOffUserInteraction" / "TurnOnUserInteraction".
// The overlays are scene objects built from "Layouts/DesktopHost" into an
// object kept across loads and drawn above everything, so they work in the
// window and headless (a script taps "DesktopHost/Video/Close"). Messages wait
// in an outbox until the bridge takes them between frames.
//
// Every call is also logged ("HOST: method(args)") and kept, in order, for
// tests and scripts. A host made with no options only does that.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "native/NativeHost.h"
#include "native/desktop/Notifier.h"

namespace engine {
class SceneTree;
}

namespace game {

struct DesktopHostState;

struct DesktopHostOptions {
  float startAdSeconds = 3;
  float videoSeconds = 5;
  bool isEU = false;
  // Where analytics lines go; empty: events are only logged.
  std::filesystem::path analyticsFile;
  // nullptr: notifications go to the log.
  std::unique_ptr<Notifier> notifier;
};

struct ScheduledNotification {
  int id = 0;
  std::string text;
  double dueAt = 0;  // seconds of the host's clock
};

class DesktopHost final : public NativeHost {
 public:
  static constexpr const char* kLayout = "Layouts/DesktopHost";
  static constexpr const char* kObjectName = "DesktopHost";

  // Records and logs calls only.
  DesktopHost();
  explicit DesktopHost(DesktopHostOptions options);
  ~DesktopHost() override;

  // Builds the overlays into the tree, kept across loads, and starts the
  // host's clock. False (logged) when the layout cannot be built.
  bool AttachTo(engine::SceneTree& tree);

  bool CallMethod(const HostCall& call) override;
  std::vector<HostMessage> TakeMessages() override;

  const std::vector<HostCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  std::vector<ScheduledNotification> Scheduled() const;
  // Whether an overlay is showing or waiting.
  bool OverlayBusy() const;

 private:
  bool Act(const HostCall& call);

  std::vector<HostCall> calls_;
  std::shared_ptr<DesktopHostState> state_;  // shared with the overlay object; nullptr: records only
};

}  // namespace game
