// Staged moments driven by the actor manager: the clock of a narrator
// variant (set or spinning), the kiss, slap and push of the two-person
// objects, and the flower.
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "playback/stage/ActorManager.h"

namespace game {

namespace {

constexpr std::string_view kClockRoutine = "AnimaClock";
constexpr int kClockSpinHours = 40;
constexpr float kClockStep = 0.005F;

// The animator integer "mode" of a kiss object; 0 for a mode that is not a kiss step.
int KissModeValue(std::string_view mode) {
  if (mode == "Kiss") return 1;
  if (mode == "Slap") return 2;
  if (mode == "Push") return 3;
  return 0;
}

}  // namespace

void ActorManager::ClockSet(int h, int min) {
  engine::SceneObject* current = GetCurrentActor();
  engine::SceneObject* clock = current ? current->Find("HolderTexBox/Image/Shadow/Clock") : nullptr;
  if (!clock) {
    StopRoutine(kClockRoutine);
    return;
  }
  engine::SceneObject* hours = clock->Find("mala");
  engine::SceneObject* minutes = clock->Find("velika");
  if (!hours || !minutes) {
    Log().Error("ActorManager: the clock of \"" + current->Name() + "\" lacks its hand \"" +
                (hours ? "velika" : "mala") + "\"");
    StopRoutine(kClockRoutine);
    return;
  }
  // Rotations are counter-clockwise positive, so 360 minus the clockwise turn from twelve.
  const float hourTurn = 360.0F - 30.0F * (static_cast<float>(h) + static_cast<float>(min) / 60.0F);
  const float minuteTurn = 360.0F - 6.0F * static_cast<float>(min);
  hours->Rect().rotation = hourTurn;
  minutes->Rect().rotation = minuteTurn;
}

void ActorManager::AnimationClock(bool onOff) {
  animaH = 0;
  animaMin = 0;
  StopRoutine(kClockRoutine);
  if (onOff) StartRoutine(std::string(kClockRoutine), AnimaClock());
}

engine::Routine ActorManager::AnimaClock() {
  ClockSet(animaH, animaMin);
  co_await engine::NextFrame{};
  while (animaH < kClockSpinHours) {
    if (++animaMin == 60) {
      ++animaH;
      animaMin = 0;
    }
    ClockSet(animaH, animaMin);
    co_await engine::WaitSeconds{kClockStep};
  }
}

void ActorManager::FinishAnimationClock() {
  engine::SceneObject* cover = Tree().Find("Talk/BlackCoverChoiceser");
  if (!cover) {
    Log().Error("ActorManager: no \"Talk/BlackCoverChoiceser\" to move out of view");
    return;
  }
  cover->Rect().anchoredPosition = {0, 2000};
}

void ActorManager::KissAnimation(const std::string& kissActor, const std::string& mode) {
  actor = kissActor;
  animMode = mode;
  if (animMode == "Move") KissAnimation();
}

void ActorManager::KissAnimation() {
  const int modeValue = KissModeValue(animMode);
  if (animMode != "Move" && modeValue == 0) return;
  const std::string path = "Canvas/Panel/Talk/Me_" + actor;
  engine::SceneObject* couple = Tree().Find(path);
  if (!couple) {
    Log().Error("ActorManager: no object \"" + path + "\" for the " + animMode + " animation");
    return;
  }
  if (animMode == "Move") {
    couple->SetActive(true);
  } else if (auto* animator = couple->GetComponent<engine::Animator>()) {
    animator->SetInteger("mode", modeValue);
    // The moment takes the taps until its clip moves the story on (KissAnimationFinish), so the way on
    // must not be offered meanwhile.
    if (links_) links_->bubble.HoldNext();
  } else {
    Log().Error("ActorManager: \"" + path + "\" has no Animator for the " + animMode + " animation");
  }
  couple->SetAsLastSibling();
}

void ActorManager::CheckFinishChoiceser() {
  if (actor == "none") return;
  KissAnimation();
  actor = "none";
  animMode = "none";
}

void ActorManager::FlowerAnimation(const std::string& flowerActor, const std::string& mode) {
  actor = flowerActor;
  animMode = mode;
  FlowerAnimation();
}

void ActorManager::FlowerAnimation() {
  const std::string path = "Canvas/Panel/Talk/Flower_" + actor;
  engine::SceneObject* flower = Tree().Find(path);
  if (!flower) {
    Log().Error("ActorManager: no flower object \"" + path + "\"");
    return;
  }
  flower->SetActive(true);
  flower->SetAsLastSibling();
}

}  // namespace game
