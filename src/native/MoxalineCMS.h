#pragma once
// The game's side of the native host: one scene component, kept across scene
// loads, that receives every host message by name, and the static operations
// the rest of the game calls (ad placements, analytics, consent, remote
// values). Calls go to the installed host (the desktop stand-in unless
// another is installed); the host's messages are delivered between frames
// (DeliverHostMessages) and reach only the handlers of the message table
// (MoxalineMessages.cpp): no other method of the game can be named by the host.
//
// Sections: host installation · the registered object · operations · messages
// · events for the layers above · the reward flow.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "native/HostEvent.h"
#include "native/NativeHost.h"

namespace engine {
class Fields;
}

namespace game {

class DesktopHost;

// What the chapter preview offers the reward flow: the chapter it shows and a
// redraw after the count changed. The preview registers itself; the bridge
// cannot see the chapter layer.
class RewardTarget {
 public:
  virtual ~RewardTarget() = default;
  // The number of the chapter shown, or nothing when none is selected.
  virtual std::optional<int> SelectedChapterNumber() const = 0;
  virtual void ShowSelectedAgain() = 0;
};

class MoxalineCMS : public engine::ComponentOf<MoxalineCMS> {
 public:
  static constexpr const char* kObjectName = "MoxalineCMS";

  MoxalineCMS() = default;
  ~MoxalineCMS() override;

  // ---- host installation ----
  // Replaces the host; nullptr goes back to a fresh desktop stand-in.
  static void SetHost(std::unique_ptr<NativeHost> host);
  static NativeHost& Host();
  // The desktop stand-in when that is the installed host, else nullptr.
  static DesktopHost* Desktop();

  // ---- the registered object ----
  // The bridge object that receives messages, or nullptr when none is alive.
  static MoxalineCMS* Instance();

  static inline bool cmsReady = false;
  static inline bool bannerReady = false;
  static inline std::string nativePlacmentID = "null";

  std::string statusText;
  std::string optionID;
  std::string fieldID;
  bool transferObjectsBetweenScenes = true;

  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // ---- operations the game calls ----
  static void StartCMSAction(const std::string& actionName);
  static void ShowAd(const std::string& akcija) { StartCMSAction(akcija); }
  static void EnableAds(const std::string& enable);
  static void CheckConsent();
  // False (logged) when the host could not be reached; CCPA then stores nothing.
  static bool ToggledGDPR(bool value);
  static bool ToggledCCPA(bool value);
  // The event goes out without the player's name in it (AnalyticsPrivacy.h).
  static void FlurryEvent(const std::string& logEvent);
  // Asks the host to load a video; the scene label only goes to the log.
  static void LoadFbVideo(const std::string& logEvent);
  static void StartAdFinishedEvent();
  static void StartAdReadyEvent();

  // ---- operations offered with no caller in the game ----
  static void StartAd(const std::string& actionName);
  static void ShowBanner(const std::string& actionName);
  static void ShowBanner(int id);
  static void HideBanner();
  static void IsActionLoaded(const std::string& actionName);
  static void GetCurrentTimeFromServer();
  static void CheckIfConsent();
  static void GetValueFromServer(const std::string& optionName, const std::string& valueName);
  static void SetOptionID(int optionId);
  static void SetFieldID(int fieldId);
  static void GetValueFromServerWithValues(int optionId, int fieldId);
  static void GetValueFromServer();
  static void IsVideoReady(int id);
  static void IsInterstitialReady(int id);
  static void ShowMoxalineCMSInterstial(int id);
  static void ShowVideoAd(int id);
  static void GetNativeAdID();
  // Handles "RewardFinished" with "100" as if a rewarded video had been watched.
  static void TestReward();

  // ---- messages ----
  // Hands every message the installed host sent to the bridge; returns how many were handled.
  static int DeliverHostMessages();
  // One message by name, as the host sends it. False (logged) when it was
  // ignored: no bridge object, not a message of the table, or bad fields.
  static bool ReceiveMessage(const std::string& method, const std::string& text);
  // Whether the name is a message of the table.
  static bool IsHostMessage(const std::string& method);

  // ---- events for the layers above the bridge ----
  static inline HostEvent<> OnStartAdFinished;            // "OnStartAdCallback", or the start-ad panel closed
  static inline HostEvent<> OnStartAdReady;
  static inline HostEvent<bool> OnUserInteraction;        // false: "TurnOffUserInteraction"
  static inline HostEvent<bool> OnPersonalizedAdsAnswer;  // "OnConsentCallback"
  static inline HostEvent<bool> OnIsEU;                   // "IsEU"
  static inline RewardTarget* rewardTarget = nullptr;

  // ---- the reward flow ----
  // A rewarded video was started and has not been answered yet: the next
  // "RewardFinished" counts, a repeated one does not.
  static bool RewardPending() { return rewardPending_; }

  // Puts the static state back as at the start of a run (tests, a new run).
  static void ResetState();

 private:
  friend struct MoxalineMessages;
  friend class RewardFlow;
  // The registered object, or a detached one that keeps the status while none is alive.
  static MoxalineCMS& Target();
  static void SetStatus(const std::string& text, bool logged = true);
  // Calls the host; logs "Error Contacting Android!" and returns false when it cannot be reached.
  static bool Call(HostCall call);

  static inline bool rewardPending_ = false;
};

}  // namespace game
