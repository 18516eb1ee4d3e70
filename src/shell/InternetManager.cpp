// Sections: registration · panels · the periodic check · offline play.

#include "shell/InternetManager.h"

#include <chrono>

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "native/HostText.h"
#include "native/MoxalineCMS.h"
#include "platform/net/Connectivity.h"

namespace game {

namespace {

// The registered manager, by tree and identity; cleared when it goes.
struct Registration {
  // Null means that no manager is registered.
  engine::SceneTree* tree = nullptr;
  engine::ComponentId id = 0;
  // Only compared with this, never dereferenced, so the destructor can use it without asking the
  // tree.
  const InternetManager* object = nullptr;
};
Registration registration;

// Cut to whole seconds, the resolution of an HTTP date: 12:00:07.9 becomes 12:00:07.
platform::Moment Now() { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }

}  // namespace

// ---------------------------------------------------------------- registration

InternetManager* InternetManager::Instance() {
  // The component is looked up by id on each call and no pointer is handed out from the
  // registration.
  if (!registration.tree) return nullptr;
  return registration.tree->FindComponent<InternetManager>(registration.id);
}

void InternetManager::Configure(engine::Fields& fields) {
  fields.ReadObject("personalizedAdsPanel", personalizedAdsPanel);
  fields.ReadObject("noInternetPanel", noInternetPanel);
}

void InternetManager::Awake() {
  // A second manager, for example from a scene that is opened again, removes itself before it
  // subscribes to anything, so the first one keeps its state and its handlers stay single.
  if (InternetManager* registered = Instance(); registered && registered != this) {
    Tree().Destroy(*this);
    return;
  }
  // Has to come before PlayOffline below, which can raise OnServerTime while listeners may already
  // ask for Instance().
  registration = {&Tree(), Id(), this};
  // The consent answers are the manager's to keep, whichever scene is open.
  consentToken_ = MoxalineCMS::OnPersonalizedAdsAnswer.Subscribe([](bool allowed) {
    // Stored before the event is raised, because CheckForPersonalized reads this flag when the
    // event reaches it.
    personalizedAds = allowed;
    PersonalizedAnswerEvent();
  });
  euToken_ = MoxalineCMS::OnIsEU.Subscribe([](bool eu) { isEU = eu; });
  if (offlineFromStart_) PlayOffline();
}

void InternetManager::OnEnable() {
  // A duplicate that Awake has marked for destruction must not start listening to scene loads.
  if (registration.object != this) return;
  if (!sceneLoaded_)
    sceneLoaded_ = Tree().OnSceneLoaded(Id(), [this](const engine::SceneInfo& scene) { InitPanels(scene); });
  // The token test keeps a second enable from subscribing twice, which would run the check twice
  // per answer.
  if (!answerToken_) answerToken_ = OnPersonalizedAnswer.Subscribe([this] { CheckForPersonalized(); });
}

// The events are static and outlive the manager, so a handler left behind would call through a
// dead this. Resetting the tokens makes a second call harmless, as when the destructor follows
// OnDestroy.
void InternetManager::Unsubscribe() {
  if (answerToken_) OnPersonalizedAnswer.Unsubscribe(*answerToken_);
  if (consentToken_) MoxalineCMS::OnPersonalizedAdsAnswer.Unsubscribe(*consentToken_);
  if (euToken_) MoxalineCMS::OnIsEU.Unsubscribe(*euToken_);
  answerToken_.reset();
  consentToken_.reset();
  euToken_.reset();
}

void InternetManager::OnDestroy() {
  // Done here and not in the destructor, which makes no call on the tree.
  if (sceneLoaded_) Tree().Unsubscribe(sceneLoaded_);
  sceneLoaded_ = 0;
  Unsubscribe();
  if (registration.object == this) registration = {};
}

// A tree torn down at the end of a run tells its components nothing.
InternetManager::~InternetManager() {
  Unsubscribe();
  if (registration.object == this) registration = {};
}

void InternetManager::PersonalizedAnswerEvent() {
  if (OnPersonalizedAnswer.HasSubscribers()) OnPersonalizedAnswer.Raise();
}

// ---------------------------------------------------------------- panels

void InternetManager::InitPanels(const engine::SceneInfo& scene) {
  engine::SceneTree& tree = Tree();
  // Zeroed first, so in a scene without a "Canvas" the ids do not go on naming the copies of the
  // scene before.
  refPAP = refNI = canvasInScene = 0;
  if (engine::SceneObject* canvas = tree.Find("Canvas")) {
    canvasInScene = canvas->Id();
    auto place = [&](engine::ObjectId templateId) -> engine::ObjectId {
      engine::SceneObject* original = tree.FindById(templateId);
      // A template that is not set or not found gives id 0, and the other panel is still placed.
      if (!original) return 0;
      engine::SceneObject& copy = tree.Instantiate(*original, canvas, false);
      copy.SetName(original->Name());  // scripts and tests find it by the template's name
      return copy.Id();
    };
    refPAP = place(personalizedAdsPanel);
    refNI = place(noInternetPanel);
  }
  // The loading scene has its own connectivity gate.
  if (scene.name != "Loading" && !startedChecking) {
    // One loop serves the whole run; without the flag each further scene would start another
    // beside it.
    startedChecking = true;
    StartRoutine("PeriodicCheck", PeriodicCheck());
  }
}

void InternetManager::EnableNoInternetPanel(bool enable) {
  if (engine::SceneObject* panel = Tree().FindById(refNI)) panel->SetActive(enable);
}

void InternetManager::EnablePersonalizedPanel(bool enable) {
  if (engine::SceneObject* panel = Tree().FindById(refPAP)) panel->SetActive(enable);
}

void InternetManager::CheckForPersonalized() {
  // An accepted answer changes nothing here and does not hide a panel that is already on.
  if (!personalizedAds) EnablePersonalizedPanel(true);
}

void InternetManager::QuitAfter(float seconds) {
  engine::SceneTree& tree = Tree();
  // Captures the tree and not the manager, since quitting needs nothing else.
  CallAfter(seconds, [&tree] { tree.App().Quit(); }, "Quit");
}

// ---------------------------------------------------------------- the periodic check

bool InternetManager::HasInternet() const { return offline_ || platform::net::Connectivity().NetworkUp(); }

engine::Routine InternetManager::PeriodicCheck() {
  for (;;) {
    // Read anew in each round, so a setting that changes is used from the next check on.
    const auto address = engine::Settings::Current().Text(kCheckAddressSetting);
    if (!address) {
      Tree().GetLog().Error(std::string("INTERNET: no \"") + kCheckAddressSetting + "\" setting; the check cannot run");
      platform::net::CheckResult none;
      none.error = "no check address";
      // Goes through Apply like a real result, so the panel is kept in step with the flags in this
      // case too.
      Apply(none);
    } else {
      // Polled once per frame, so the game keeps running while the request is under way.
      auto check = platform::net::Connectivity().StartCheck(*address);
      while (!check->Poll()) co_await engine::NextFrame{};
      Apply(check->Result());
    }
    // The wait begins when the check has ended, so a check that takes 2 s makes the next one start
    // about 7 s after it did.
    co_await engine::WaitSeconds{kCheckInterval};
  }
}

void InternetManager::Apply(const platform::net::CheckResult& result) {
  engine::Log& log = Tree().GetLog();
  if (!result.reached) {
    log.Info("No Internet");
    // While playing offline, a failed check moves the local time forward and leaves hasInternet
    // true, which keeps the panel hidden.
    if (offline_) {
      UseLocalClock();
    } else {
      // serverTime keeps the last value read; only the connection flag falls.
      hasInternet = false;
    }
  } else {
    log.Info("Has Internet");
    hasInternet = true;
    const auto moment = result.dateHeader ? platform::ParseHttpDate(*result.dateHeader) : std::nullopt;
    // A reply without a readable date still counts as being connected, but it neither changes the
    // server time nor raises OnServerTime, and it does not end offline play.
    if (!moment) {
      log.Warning(result.dateHeader ? "INTERNET: the \"date\" header \"" + LogSafe(*result.dateHeader) +
                                          "\" is not in the expected form; the server time stays as it was"
                                    : std::string("INTERNET: the reply has no \"date\" header; the server time "
                                                  "stays as it was"));
      if (offline_) UseLocalClock();
    } else {
      serverTime = *moment;
      serverTimeIsLocal = false;
      if (offline_) {
        // The only place that ends offline play. From here on a failed check sets hasInternet to
        // false and brings the panel back.
        offline_ = false;
        log.Info("INTERNET: the server time is back; this machine's clock no longer stands in for it");
      }
      // The time is stored even when IsTrustedTime turns it down; only the event is held back. It
      // is raised after the fields are set, so listeners read the new values.
      if (platform::IsTrustedTime(serverTime)) OnServerTime.Raise();
    }
  }
  // Runs after every outcome, so the same line shows the panel on a loss and hides it on recovery.
  EnableNoInternetPanel(!hasInternet);
}

// ---------------------------------------------------------------- offline play

void InternetManager::UseLocalClock() {
  // Reported as connected so that GetInternetState and the panel treat offline play like a working
  // connection.
  hasInternet = true;
  serverTime = Now();
  serverTimeIsLocal = true;
}

void InternetManager::PlayOffline() {
  // A repeated call neither raises OnServerTime again nor touches the clock.
  if (offline_) return;
  offline_ = true;
  if (!offlineWarned_) {
    offlineWarned_ = true;
    Tree().GetLog().Warning(
        "INTERNET: playing offline; this machine's clock stands in for the server time, so chapter waits follow it");
  }
  UseLocalClock();
  EnableNoInternetPanel(false);
  // Raised now, since the next check may be seconds away and might bring no time at all.
  if (platform::IsTrustedTime(serverTime)) OnServerTime.Raise();
}

}  // namespace game
