#pragma once
// The connectivity manager: whether the device is connected, the server time
// read from the last successful check, and the two consent answers of the
// native host. One manager lives for the whole run (its object is kept
// across scene loads, see docs/native.md); the chapter preview and the boot
// read it through Instance().
//
// Every scene that opens gets fresh copies of the two panels under its
// "Canvas"; outside "Loading" the periodic check runs every 5 s: a GET to the
// "connectivityCheckAddress" setting through the installed connectivity
// source (platform/net/Connectivity.h), whose "date" header is the server
// time. On the desktop the player may play offline: this machine's clock
// then stands in for the server time.

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "engine/scene/Routine.h"
#include "native/HostEvent.h"
#include "platform/dates/DateTime.h"

namespace engine {
class Fields;
struct SceneInfo;
}  // namespace engine

namespace platform::net {
struct CheckResult;
}

namespace game {

class InternetManager : public engine::ComponentOf<InternetManager> {
 public:
  static constexpr float kCheckInterval = 5;
  static constexpr float kQuitDelay = 0.5F;
  static constexpr const char* kCheckAddressSetting = "connectivityCheckAddress";

  static InternetManager* Instance();

  static inline bool isEU = false;
  static inline bool personalizedAds = false;
  static inline HostEvent<> OnPersonalizedAnswer;
  // Raised once per check that brought a trusted server time (the first one
  // after a start, and each later one), so a menu that opened before the
  // first answer can schedule then; also when offline play begins.
  static inline HostEvent<> OnServerTime;

  // True when the platform reports a network other than loopback (or the
  // player chose to play offline); no request is made.
  bool HasInternet() const;
  bool GetInternetState() const { return hasInternet; }

  // Result of the last web check, and the time it read ("date" header).
  bool hasInternet = true;
  platform::Moment serverTime = platform::kNoTime;
  // True while serverTime comes from this machine's clock (desktop "play offline").
  bool serverTimeIsLocal = false;
  bool startedChecking = false;

  // Panel templates (scene fields) and the copies placed in the current scene.
  engine::ObjectId personalizedAdsPanel = 0;
  engine::ObjectId noInternetPanel = 0;
  engine::ObjectId refPAP = 0;
  engine::ObjectId refNI = 0;
  engine::ObjectId canvasInScene = 0;

  void EnableNoInternetPanel(bool enable);
  void EnablePersonalizedPanel(bool enable);
  // Shows the personalised-ads panel when personalised ads were refused.
  void CheckForPersonalized();
  static void PersonalizedAnswerEvent();
  void InitPanels(const engine::SceneInfo& scene);

  // ---- the desktop's offline play ----
  // This machine's clock stands in for the server time until a check reads
  // one again; logged as a warning, once.
  void PlayOffline();
  bool PlaysOffline() const { return offline_; }
  // For "--offline": the manager plays offline from its creation on.
  static void PlayOfflineFromStart(bool offline = true) { offlineFromStart_ = offline; }

  // Quits the application after the delay (the exit buttons); the manager
  // outlives the panel that asked.
  void QuitAfter(float seconds);

  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  ~InternetManager() override;

 private:
  engine::Routine PeriodicCheck();
  void Apply(const platform::net::CheckResult& result);
  void UseLocalClock();
  void Unsubscribe();

  bool offline_ = false;
  bool offlineWarned_ = false;  // the manager lives for the run: once per run
  engine::SubscriptionId sceneLoaded_ = 0;
  std::optional<HostEvent<>::Token> answerToken_;
  std::optional<HostEvent<bool>::Token> consentToken_;
  std::optional<HostEvent<bool>::Token> euToken_;

  static inline bool offlineFromStart_ = false;
};

}  // namespace game
