#pragma once
// The connectivity manager: whether the device is connected, the server time
// read from the last successful check, and the two consent answers of the
// native host. One manager lives for the whole run (its object is kept
// across scene loads); the chapter preview and the boot read it through
// Instance().
//
// This header is the interface the menus rely on; the periodic check, the
// panels and the consent flow live in InternetManager.cpp.

#include <string>

#include "engine/scene/Component.h"
#include "native/HostEvent.h"
#include "platform/dates/DateTime.h"

namespace game {

class InternetManager : public engine::ComponentOf<InternetManager> {
 public:
  static InternetManager* Instance();

  static inline bool isEU = false;
  static inline bool personalizedAds = false;
  static inline HostEvent<> OnPersonalizedAnswer;
  // Raised once per check that brought a trusted server time (the first one
  // after a start, and each later one), so a menu that opened before the
  // first answer can schedule then.
  static inline HostEvent<> OnServerTime;

  // True when the platform reports a network other than loopback; no request is made.
  bool HasInternet() const;
  bool GetInternetState() const { return hasInternet; }

  // Result of the last web check, and the time it read ("date" header).
  bool hasInternet = true;
  platform::Moment serverTime = platform::kNoTime;
  // True while serverTime comes from this machine's clock (desktop "play offline").
  bool serverTimeIsLocal = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
