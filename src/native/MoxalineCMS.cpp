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

void MoxalineCMS::StartCMSAction(const std::string& actionName) {
  GlobalVariables::Log().Info("Kliknut je StartCMSAction za " + actionName);
  Call({"startAction", {actionName}});
}

void MoxalineCMS::FlurryEvent(const std::string& logEvent) {
  GlobalVariables::Log().Info("Saljemo FLURRY EVENT: " + logEvent);
  Call({"flurryAnalytics", {logEvent}});
}

void MoxalineCMS::LoadFbVideo(const std::string& logEvent) {
  GlobalVariables::Log().Info("Saljemo Zahtev da se ucita FB VIDEO iz scene: " + logEvent);
  Call({"LoadFbVideo", {}});
}

}  // namespace game
