// Sections: fields and lifetime · the boot · notices from the host.

#include "shell/StartLoading.h"

#include <algorithm>
#include <variant>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Slider.h"
#include "localisation/LanguageManager.h"
#include "native/MoxalineCMS.h"
#include "progress/GlobalVariables.h"
#include "shell/InternetManager.h"

namespace game {

// ---------------------------------------------------------------- fields and lifetime

void StartLoading::Describe(engine::FieldVisitor& f) {
  f.Object("loadingBarStartAd", loadingBarStartAd);
  f.Object("loadingBarScene", loadingBarScene);
  f.Field("startAdTime", startAdTime);
  f.Object("personalizedAd", personalizedAd);
}

void StartLoading::Start() {
  GlobalVariables::isFirstSceneLoaded = true;
  UseStoredLanguage();
  engine::Application& app = Tree().App();
  oldTimeout = app.sleepTimeout;
  app.sleepTimeout = engine::Application::kNeverSleep;
  holdsScreenAwake_ = true;

  SetBar(loadingBarStartAd, 0);
  SetBar(loadingBarScene, 0);
  // The notices hold this component's identity: one that comes after it has
  // gone finds nothing and does nothing.
  engine::SceneTree* tree = &Tree();
  const engine::ComponentId id = Id();
  finishedToken_ = MoxalineCMS::OnStartAdFinished.Subscribe([tree, id] {
    if (auto* self = tree->FindComponent<StartLoading>(id)) self->EnableSceneActivation();
  });
  readyToken_ = MoxalineCMS::OnStartAdReady.Subscribe([tree, id] {
    if (auto* self = tree->FindComponent<StartLoading>(id)) self->SetStartAdReady();
  });
  StartRoutine("Boot", Boot());
}

void StartLoading::Unsubscribe() {
  if (finishedToken_) MoxalineCMS::OnStartAdFinished.Unsubscribe(*finishedToken_);
  if (readyToken_) MoxalineCMS::OnStartAdReady.Unsubscribe(*readyToken_);
  finishedToken_.reset();
  readyToken_.reset();
}

// A boot left before the start ad was over (the exit button, a quit) must
// not leave the screen awake for the rest of the run.
void StartLoading::OnDestroy() {
  Unsubscribe();
  RestoreSleepTimeout();
}

// A tree torn down at the end of a run tells its components nothing.
StartLoading::~StartLoading() { Unsubscribe(); }

void StartLoading::RestoreSleepTimeout() {
  if (!holdsScreenAwake_) return;
  holdsScreenAwake_ = false;
  Tree().App().sleepTimeout = oldTimeout;
}

// The first scene reads the stored language's texts before any panel shows
// (none stored: the language file's defaults), as the start scene does.
void StartLoading::UseStoredLanguage() {
  const auto stored = GlobalVariables::Prefs().Get("choosenLanguage");
  const auto* language = stored ? std::get_if<std::string>(&*stored) : nullptr;
  LanguageManager::chosenLanguage = language ? *language : std::string();
  LanguageManager::RefreshTexts();
}

float StartLoading::StartAdSeconds() const {
  return engine::Settings::Current().Seconds(kStartAdTimeSetting).value_or(startAdTime);
}

engine::Slider* StartLoading::Bar(engine::ObjectId id) const {
  engine::SceneObject* object = Tree().FindById(id);
  return object ? object->GetComponent<engine::Slider>() : nullptr;
}

void StartLoading::SetBar(engine::ObjectId id, float value) const {
  if (engine::Slider* bar = Bar(id)) bar->SetValue(value);
}

// ---------------------------------------------------------------- the boot

engine::Routine StartLoading::Boot() {
  engine::Log& log = Tree().GetLog();

  // 1. The connectivity gate. The manager is looked up after every wait: it
  // is another object's component.
  stage_ = Stage::Gate;
  if (InternetManager* manager = InternetManager::Instance()) {
    if (!manager->HasInternet()) {
      log.Info("BOOT: no connection; waiting for one");
      manager->EnableNoInternetPanel(true);
      for (;;) {
        manager = InternetManager::Instance();
        if (!manager || manager->HasInternet()) break;
        co_await engine::WaitSeconds{kGateInterval};
      }
      if (manager) manager->EnableNoInternetPanel(false);
      log.Info("BOOT: past the connectivity gate");
    }
  } else {
    log.Error("BOOT: no connectivity manager (InternetManager) in the loading scene; the connection is not checked");
  }

  // 2. Ads on.
  MoxalineCMS::EnableAds("enable");

  // 3. The start-ad wait. It counts the game time that passed: a fixed 0.01 s
  // per resumption would stretch the wait with every frame longer than that
  // (4 s would take 6.7 s at 60 frames per second).
  stage_ = Stage::StartAdWait;
  const float wait = StartAdSeconds();
  if (wait > 0) {
    float elapsed = 0;
    double last = Tree().Time().time;
    while (elapsed < wait) {
      co_await engine::WaitSeconds{kStartAdStep};
      const double now = Tree().Time().time;
      elapsed += static_cast<float>(now - last);
      last = now;
      if (startAdReady) elapsed = wait;
      SetBar(loadingBarStartAd, std::min(elapsed / wait, 1.0F));
    }
  } else {
    SetBar(loadingBarStartAd, 1);
  }

  // 4. The background load, activation held until the start ad is over.
  stage_ = Stage::SceneLoad;
  asyncOperation = Tree().LoadSceneAsync(kMenuBuildIndex);
  if (!asyncOperation) {
    stage_ = Stage::Failed;
    log.Error("BOOT: nothing to load at build index " + std::to_string(kMenuBuildIndex) + "; the game cannot go on");
    co_return;
  }
  asyncOperation->allowSceneActivation = false;
  const std::shared_ptr<engine::AsyncLoad> load = asyncOperation;
  while (!load->isDone) {
    SetBar(loadingBarScene, load->progress);
    if (!callOnce && load->progress >= kActivationPoint) {
      callOnce = true;
      if (engine::SceneObject* panel = Tree().FindById(personalizedAd))
        panel->SetActive(true);
      else
        log.Warning("BOOT: no start-ad panel (personalizedAd) to show");
    }
    co_await engine::NextFrame{};
  }
  if (load->failed) {
    stage_ = Stage::Failed;
    log.Error("BOOT: the scene \"" + load->sceneName + "\" could not be loaded; the game cannot go on");
  }
}

// ---------------------------------------------------------------- notices from the host

void StartLoading::EnableSceneActivation() {
  RestoreSleepTimeout();
  if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

void StartLoading::SetStartAdReady() { startAdReady = true; }

}  // namespace game
