#include "native/MoxalineCMS.h"

#include "native/DesktopHost.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {
std::unique_ptr<NativeHost>& Installed() {
  static std::unique_ptr<NativeHost> host = std::make_unique<DesktopHost>();
  return host;
}
}  // namespace

void MoxalineCMS::SetHost(std::unique_ptr<NativeHost> host) {
  Installed() = host ? std::move(host) : std::make_unique<DesktopHost>();
}

NativeHost& MoxalineCMS::Host() { return *Installed(); }

DesktopHost* MoxalineCMS::Desktop() { return dynamic_cast<DesktopHost*>(Installed().get()); }

void MoxalineCMS::Call(HostCall call) {
  if (!Host().CallMethod(call)) GlobalVariables::Log().Error("Error Contacting Android!");
}

// Analytics and the video request go through the generic call helper, whose
// failure the caller ignores: a lost event is not worth a log line each time.
void MoxalineCMS::CallQuietly(HostCall call) { (void)Host().CallMethod(call); }

void MoxalineCMS::StartCMSAction(const std::string& actionName) {
  GlobalVariables::Log().Info("Kliknut je StartCMSAction za " + actionName);
  Call({"startAction", {actionName}});
}

void MoxalineCMS::FlurryEvent(const std::string& logEvent) {
  GlobalVariables::Log().Info("Saljemo FLURRY EVENT: " + logEvent);
  CallQuietly({"flurryAnalytics", {logEvent}});
}

void MoxalineCMS::LoadFbVideo(const std::string& logEvent) {
  GlobalVariables::Log().Info("Saljemo Zahtev da se ucita FB VIDEO iz scene: " + logEvent);
  CallQuietly({"LoadFbVideo", {}});
}

}  // namespace game
