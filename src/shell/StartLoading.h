#pragma once
// The controller of the loading scene "Loading", the first scene of the
// game. Before its first frame it reads the stored language's texts, keeps
// the screen awake and runs the boot, one routine from top to bottom:
//
//   1. the connectivity gate: while the platform reports no network, the
//      no-internet panel stays up and the check repeats every second (on the
//      desktop the panel's "Play offline" lets this machine's clock stand in,
//      and the next check passes);
//   2. the host's ads switched on ("enableAds");
//   3. the start-ad wait: the start-ad bar fills over the "startAdTime"
//      setting (the scene's field when the setting is absent), at once when
//      the host reports its start ad ready;
//   4. the background load of build index 1 with its activation held: the
//      scene bar follows the load, the start-ad panel (personalizedAd) shows
//      once when the load waits at 0.9, and the loaded scene replaces this
//      one when MoxalineCMS::OnStartAdFinished is raised (the host's start ad
//      is over, or the panel was closed).
//
// A start-ad-finished notice that comes before the load has begun only gives
// the screen its sleep timeout back; the panel's close is then the way on.

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "engine/scene/Routine.h"
#include "native/HostEvent.h"

namespace engine {
struct AsyncLoad;
class Slider;
}  // namespace engine

namespace game {

class StartLoading : public engine::ComponentOf<StartLoading> {
 public:
  static constexpr const char* kStartAdTimeSetting = "startAdTime";
  static constexpr int kMenuBuildIndex = 1;
  static constexpr float kGateInterval = 1;
  static constexpr float kStartAdStep = 0.01F;
  // Where a held background load waits for its activation.
  static constexpr float kActivationPoint = 0.9F;

  enum class Stage { NotStarted, Gate, StartAdWait, SceneLoad, Failed };

  // ---- scene-set fields ----
  engine::ObjectId loadingBarStartAd = 0;  // a Slider
  engine::ObjectId loadingBarScene = 0;    // a Slider
  float startAdTime = 4;                   // used when the setting is absent
  engine::ObjectId personalizedAd = 0;     // the start-ad panel

  // ---- run-time state ----
  std::shared_ptr<engine::AsyncLoad> asyncOperation;
  bool startAdReady = false;
  int oldTimeout = 0;
  bool callOnce = false;

  void Describe(engine::FieldVisitor& f) override;
  void Start() override;
  void OnDestroy() override;
  ~StartLoading() override;

  // MoxalineCMS::OnStartAdFinished: the sleep timeout back, and the loaded
  // scene may replace this one once the load has begun.
  void EnableSceneActivation();
  // MoxalineCMS::OnStartAdReady: the start-ad wait ends at its next step.
  void SetStartAdReady();

  Stage CurrentStage() const { return stage_; }
  // The start-ad wait in seconds: the setting, else the field.
  float StartAdSeconds() const;

 private:
  engine::Routine Boot();
  engine::Slider* Bar(engine::ObjectId id) const;
  void SetBar(engine::ObjectId id, float value) const;
  void RestoreSleepTimeout();
  void UseStoredLanguage();
  void Unsubscribe();

  Stage stage_ = Stage::NotStarted;
  bool holdsScreenAwake_ = false;
  std::optional<HostEvent<>::Token> finishedToken_;
  std::optional<HostEvent<>::Token> readyToken_;
};

}  // namespace game
