#include "playback/driver/StageLink.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "playback/bubble/TextBox.h"
#include "story/StoryRecords.h"

#if __has_include("playback/stage/ActorManager.h")
#include "playback/stage/ActorManager.h"
// The three macros are independent of each other, so a build may have actors but no sound.
#define SG_STAGE_ACTORS 1
#endif
#if __has_include("playback/stage/StageObjectEffects.h")
#include "playback/stage/StageObjectEffects.h"
#define SG_STAGE_EFFECTS 1
#endif
#if __has_include("playback/sound/SoundManager.h")
#include "playback/sound/SoundManager.h"
#define SG_STAGE_SOUND 1
#endif

namespace game {

// Each member exists only under its own macro, so code that uses it outside the same guard does
// not compile. The struct may end up empty; the constructor still allocates it.
struct StageLink::Parts {
#ifdef SG_STAGE_ACTORS
  // Borrowed from the scene object and possibly null, so every method that forwards to it tests it
  // first.
  ActorManager* actors = nullptr;
#endif
#ifdef SG_STAGE_EFFECTS
  // Owned here and always set by the constructor, which is why SG_EFFECT uses it without a test.
  std::unique_ptr<StageObjectEffects> effects;
#endif
};

StageLink::StageLink(engine::SceneTree& tree) : tree_(tree), parts_(std::make_unique<Parts>()) {
#ifdef SG_STAGE_ACTORS
  // The lookup happens only here. An ActorManager added to "Aplikacija" after this link was built
  // is not picked up, and the actor requests then do nothing.
  if (engine::SceneObject* aplikacija = tree.Get("Aplikacija")) {
    parts_->actors = aplikacija->GetComponent<ActorManager>();
    if (!parts_->actors) tree.GetLog().Error("StageLink: no ActorManager on \"Aplikacija\"");
  }
#endif
#ifdef SG_STAGE_EFFECTS
  parts_->effects = std::make_unique<StageObjectEffects>(tree);
#endif
}

// Defaulted here rather than in the header because unique_ptr needs the complete Parts to delete
// it.
StageLink::~StageLink() = default;

void StageLink::NotStaged(std::string_view what) const {
  tree_.GetLog().Warning("StageLink: " + std::string(what) + " is not staged in this build");
}

engine::SceneObject* StageLink::StandInActor(std::string_view name) const {
  return tree_.Find("Canvas/Panel/Talk/Actor_" + std::string(name));
}

// ---------------------------------------------------------------- actors

bool StageLink::HasActor(std::string_view name) const {
#ifdef SG_STAGE_ACTORS
  // False means either that there is no actor manager or that it does not know the name; the
  // caller cannot tell which.
  return parts_->actors && parts_->actors->GetActor(std::string(name)) != nullptr;
#else
  return StandInActor(name) != nullptr;
#endif
}

void StageLink::SetActor(const Line& line) {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->SetActor(line);
#else
  engine::SceneObject* actor = StandInActor(line.actor);
  if (!actor) {
    // The dashes around the name make an empty or space-padded one visible in the log.
    tree_.GetLog().Error("Ne postoji actor : -" + line.actor + "-");
    return;
  }
  // The bubble is null until SetTextBox is called; before that the actor is looked up but nothing
  // is hung under it.
  if (textBox_) textBox_->SetPosition(actor);
#endif
}

// Without the actor manager in the build this does nothing and logs nothing. AnimationNaratorSet,
// CheckFinishChoiceser and StopAllEffect are just as silent without their parts.
void StageLink::CloseAll() {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->CloseAll();
#endif
}

void StageLink::AnimationNaratorSet(bool isPlay) {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->AnimationNaratorSet(isPlay);
#else
  (void)isPlay;
#endif
}

void StageLink::AnimationActorCurrActor() {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->AnimationActorCurrActor();
#else
  NotStaged("the actor animation");
#endif
}

// ---------------------------------------------------------------- wardrobe and hair

void StageLink::ChangeClothes(const std::string& outfit, const std::string& actor) {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->ChangeClothes(outfit, actor);
#else
  NotStaged("outfit \"" + outfit + "\" of " + actor);
#endif
}

void StageLink::ChangeHairStyle(const std::string& hairstyle, const std::string& actor) {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->ChangeHairStyle(hairstyle, actor);
#else
  NotStaged("hairstyle \"" + hairstyle + "\" of " + actor);
#endif
}

// ---------------------------------------------------------------- clock, kiss, flower

void StageLink::ClockSet(int hours, int minutes) {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->ClockSet(hours, minutes);
#else
  // The numbers are not padded: 9 hours and 5 minutes are logged as "9:5".
  NotStaged("the clock " + std::to_string(hours) + ":" + std::to_string(minutes));
#endif
}

void StageLink::AnimationClock(bool on) {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->AnimationClock(on);
#else
  NotStaged(on ? "the running clock" : "stopping the clock");
#endif
}

void StageLink::KissAnimation(const std::string& actor, const std::string& mode) {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->KissAnimation(actor, mode);
#else
  NotStaged("the kiss of " + actor + " (" + mode + ")");
#endif
}

void StageLink::CheckFinishChoiceser() {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->CheckFinishChoiceser();
#endif
}

void StageLink::FlowerAnimation(const std::string& actor, const std::string& mode) {
#ifdef SG_STAGE_ACTORS
  if (parts_->actors) parts_->actors->FlowerAnimation(actor, mode);
#else
  NotStaged("the flower of " + actor + " (" + mode + ")");
#endif
}

// ---------------------------------------------------------------- object effects

#ifdef SG_STAGE_EFFECTS
#define SG_EFFECT(call, what) parts_->effects->call
#else
// The preprocessor drops the argument that a build does not use. With effects the description
// string is never built; without them the call is never compiled, so StageObjectEffects need not
// be declared.
#define SG_EFFECT(call, what) NotStaged(what)
#endif

void StageLink::BallAnimation(const std::string& trigger) { SG_EFFECT(BallAnimation(trigger), "the ball " + trigger); }
void StageLink::BallSetActive(const std::string& active) { SG_EFFECT(BallSetActive(active), "the ball " + active); }
void StageLink::PaperAnimation() { SG_EFFECT(PaperAnimation(), "the paper"); }
void StageLink::PhotoAnimation() { SG_EFFECT(PhotoAnimation(), "the photo"); }
void StageLink::MomentAnimationStay(const std::string& active) {
  SG_EFFECT(MomentAnimationStay(active), "the lasting moment " + active);
}
void StageLink::MomentAnimation() { SG_EFFECT(MomentAnimation(), "the moment"); }
void StageLink::MomentAnimation2() { SG_EFFECT(MomentAnimation2(), "the second moment"); }
void StageLink::FlashlightAnimation() { SG_EFFECT(FlashlightAnimation(), "the flashlight"); }
void StageLink::TeddyBearAnimation() { SG_EFFECT(TeddyBearAnimation(), "the teddy bear"); }
void StageLink::ParticleOn(const std::string& onOff) { SG_EFFECT(ParticleOn(onOff), "the particles " + onOff); }
void StageLink::BackgroundShake() { SG_EFFECT(BackgroundShake(), "the background shake"); }

#undef SG_EFFECT

// ---------------------------------------------------------------- sound

void StageLink::SoundAction(const std::string& sound) {
#ifdef SG_STAGE_SOUND
  // Sound is reached through static functions, so Parts holds nothing for it and there is no
  // pointer to test.
  SoundManager::SoundAction(sound);
#else
  NotStaged("sound \"" + sound + "\"");
#endif
}

void StageLink::SoundStopAction(const std::string& sound) {
#ifdef SG_STAGE_SOUND
  SoundManager::SoundStopAction(sound);
#else
  NotStaged("stopping sound \"" + sound + "\"");
#endif
}

void StageLink::StopAllEffect() {
#ifdef SG_STAGE_SOUND
  SoundManager::StopAllEffect();
#endif
}

}  // namespace game
