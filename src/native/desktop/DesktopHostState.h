#pragma once
// What the desktop host and its overlay object share: the outbox of
// messages, the overlays waiting to show, the notification schedule and the
// host's clock. The overlay object holds it too, so neither outlives it.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "native/DesktopHost.h"
#include "native/desktop/AnalyticsFile.h"
#include "native/desktop/Notifier.h"

namespace game {

enum class OverlayKind { StartAd, RewardedVideo, Video, Consent, Exit };

struct DesktopHostState {
  float startAdSeconds = 3;
  float videoSeconds = 5;
  bool isEU = false;
  std::optional<AnalyticsFile> analytics;
  std::unique_ptr<Notifier> notifier;

  std::vector<HostMessage> outbox;
  bool attached = false;            // the overlay object exists
  std::deque<OverlayKind> waiting;  // the front one shows once the overlay object takes it
  bool showing = false;
  std::vector<ScheduledNotification> scheduled;
  double clock = 0;  // unscaled seconds since the overlays were built
  bool adsEnabled = false;
  std::optional<bool> consentAnswer;

  void Send(std::string method, std::string text = {}) {
    outbox.push_back({"MoxalineCMS", std::move(method), std::move(text)});
  }
  // Queues an overlay; without the overlay object the start ad ends at once
  // (the boot waits for it) and nothing else can be shown.
  void Request(OverlayKind kind);
};

}  // namespace game
