#pragma once
// The game's side of the native host: ad placements and analytics events by
// name. Only the calls the story and the scene controller make are here;
// every call goes to the installed host (the desktop stand-in unless another
// one is installed).

#include <memory>
#include <string>

#include "native/NativeHost.h"

namespace game {

class DesktopHost;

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

 private:
  static void Call(HostCall call);
};

}  // namespace game
