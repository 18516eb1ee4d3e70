/*
 * Builds the surroundings of the bridge in the constructor and takes them down in the destructor.
 * The settings are completed and installed first, because the host options, the developer access
 * name and the store page are all read from the installed copy. Host, connectivity source and
 * settings are installed through static or free functions, so a second run alive at the same time
 * would replace those of the first. Between frames, the host's waiting messages are passed to the
 * bridge.
 */
#include "native/NativeRun.h"

#include <chrono>

#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "native/DesktopHost.h"
#include "native/MoxalineCMS.h"
#include "native/HostText.h"
#include "native/NativeScriptLines.h"
#include "native/desktop/Notifier.h"
#include "platform/dates/DateTime.h"
#include "platform/net/Connectivity.h"
#include "platform/url/UrlOpener.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

// Each duration keeps the default of DesktopHostOptions when its setting is absent. Without a data
// folder the analytics file is left unset here.
DesktopHostOptions HostOptions(const engine::Settings& settings, const NativeRunOptions& options) {
  DesktopHostOptions host;
  host.startAdSeconds = settings.Seconds("desktopStartAdSeconds").value_or(host.startAdSeconds);
  host.videoSeconds = settings.Seconds("desktopVideoSeconds").value_or(host.videoSeconds);
  host.isEU = settings.Flag("desktopIsEU").value_or(false);
  if (options.dataFolder) host.analyticsFile = *options.dataFolder / NativeRun::kAnalyticsFile;
  // A headless run never reaches the desktop's notification service.
  host.notifier = options.headless ? std::make_unique<LogNotifier>()
                                   : MakeDesktopNotifier(settings.TextOr("productName", "Story game"));
  return host;
}

}  // namespace

NativeRun::NativeRun(NativeRunOptions options) : tree_(options.tree) {
  engine::Log& log = options.log;
  engine::Settings settings = engine::Settings::Load(options.resources, log);
  for (const auto& [name, value] : options.settingOverrides)
    if (auto problem = settings.Override(name, value)) problems_.push_back(*problem);
  if (options.script)
    for (std::string& problem : ApplyScriptSettings(*options.script, settings)) problems_.push_back(std::move(problem));
  // Problems from the command line and the script are gathered first and logged together; none of
  // them stops the run.
  for (const std::string& problem : problems_) log.Error("SETTINGS: " + problem);
  engine::Settings::Install(std::move(settings));
  const engine::Settings& installed = engine::Settings::Current();

  GlobalVariables::SetDeveloperAccessName(installed.TextOr("developerAccessName", ""));

  // The bridge's state is reset before the new host goes in. AttachTo must come before SetHost,
  // since the move leaves `host` empty.
  MoxalineCMS::ResetState();
  auto host = std::make_unique<DesktopHost>(HostOptions(installed, options));
  host->AttachTo(tree_);
  MoxalineCMS::SetHost(std::move(host));

  if (options.headless) {
    auto scripted = std::make_unique<platform::net::ScriptedConnectivity>();
    // A headless run starts online with the current time as its date header. The script's leading
    // lines are applied afterwards, so a "net offline" at its head wins.
    scripted->GoOnline(platform::FormatHttpDate(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())));
    if (options.script) ApplyLeadingNetLines(*options.script, *scripted);
    platform::net::SetConnectivitySource(std::move(scripted));
  } else {
    platform::net::SetConnectivitySource(std::make_unique<platform::net::CurlConnectivity>());
  }

  const std::string storeWebPage = installed.TextOr("storeWebPage", "");
  const bool headless = options.headless;
  // The opener outlives this constructor, so the page and the flag are copied into it. The log is
  // held by reference and must live until the destructor clears the opener.
  tree_.App().urlOpener = [&log, storeWebPage, headless](const std::string& address) {
    if (headless) {
      // A headless run opens nothing; it says what a window run would do.
      const auto decision = platform::url::DesktopTarget(address, storeWebPage);
      if (decision.target)
        log.Info("APP: open " + *decision.target);
      else
        log.Warning("APP: not opened \"" + LogSafe(address) + "\": " + decision.reason);
      return;
    }
    const auto result = platform::url::UrlOpener(storeWebPage).Open(address);
    if (result.opened)
      log.Info("APP: open " + result.target);
    else
      log.Warning("APP: not opened \"" + LogSafe(address) + "\": " + result.problem);
  };
}

// Writes to the tree, so the tree must outlive this object.
NativeRun::~NativeRun() {
  tree_.App().urlOpener = nullptr;
  MoxalineCMS::SetHost(nullptr);
  platform::net::SetConnectivitySource(nullptr);
  engine::Settings::Install({});
}

void NativeRun::BetweenFrames() { MoxalineCMS::DeliverHostMessages(); }

}  // namespace game
