#pragma once
// The game's side of the native host: ad placements and analytics events by
// name. Only the calls the story and the scene controller make are here;
// every call goes to the installed host (the desktop stand-in unless another
// one is installed).

#include <memory>
#include <optional>
#include <string>

#include "native/HostEvent.h"
#include "native/NativeHost.h"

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

class MoxalineCMS {
 public:
  MoxalineCMS() = delete;

  // Replaces the host; nullptr goes back to a fresh desktop stand-in.
  static void SetHost(std::unique_ptr<NativeHost> host);
  static NativeHost& Host();
  // The desktop stand-in when that is the installed host, else nullptr.
  static DesktopHost* Desktop();

  static void StartCMSAction(const std::string& actionName);
  static void ShowAd(const std::string& akcija) { StartCMSAction(akcija); }
  static void FlurryEvent(const std::string& logEvent);
  // Asks the host to load a video; the scene label only goes to the log.
  static void LoadFbVideo(const std::string& logEvent);

  // Raised by the host's messages for the layers above the bridge.
  static inline HostEvent<> OnStartAdFinished;            // "OnStartAdCallback", or the start-ad panel closed
  static inline HostEvent<> OnStartAdReady;
  static inline HostEvent<bool> OnUserInteraction;        // false: "TurnOffUserInteraction"
  static inline HostEvent<bool> OnPersonalizedAdsAnswer;  // "OnConsentCallback"
  static inline HostEvent<bool> OnIsEU;                   // "IsEU"
  static inline RewardTarget* rewardTarget = nullptr;

 private:
  static void Call(HostCall call);
};

}  // namespace game
