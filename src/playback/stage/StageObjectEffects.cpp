/*
 * Plays stage effects by switching objects active or firing animator triggers. Public methods
 * choose a fixed path and pass it to Show or AnimatorOf; both go through Object, which does the
 * lookup and logs a missing object. Nothing found is kept between calls.
 */
#include "playback/stage/StageObjectEffects.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/ParticleSystem.h"

namespace game {

namespace {
constexpr std::string_view kOn = "On";
}

// The log line names StoryManager, the driver that owns this object and forwards to it.
engine::SceneObject* StageObjectEffects::Object(std::string_view path) const {
  engine::SceneObject* object = tree_->Find(path);
  if (!object) tree_->GetLog().Error("StoryManager: no effect object \"" + std::string(path) + "\"");
  return object;
}

engine::Animator* StageObjectEffects::AnimatorOf(std::string_view path) const {
  engine::SceneObject* object = Object(path);
  // No second log line here, since Object has already reported the missing object.
  if (!object) return nullptr;
  auto* animator = object->GetComponent<engine::Animator>();
  if (!animator) tree_->GetLog().Error("StoryManager: \"" + std::string(path) + "\" has no Animator");
  return animator;
}

void StageObjectEffects::Show(std::string_view path, bool show) const {
  if (engine::SceneObject* object = Object(path)) object->SetActive(show);
}

// Only the exact text "Fly" throws the ball; other text, "fly" included, fires "Catch".
void StageObjectEffects::BallAnimation(const std::string& trigger) {
  if (engine::Animator* ball = AnimatorOf("Canvas/Panel/Talk/BasketballMoving/Ball"))
    ball->SetTrigger(trigger == "Fly" ? "Fly" : "Catch");
}

// Text other than "On", such as "Off", "on" or an empty string, hides the ball.
void StageObjectEffects::BallSetActive(const std::string& active) {
  Show("Canvas/Panel/Talk/BasketballMoving", active == kOn);
}

// This effect and the other one-shot ones only switch their object on; no method of this class
// hides them again.
void StageObjectEffects::PaperAnimation() { Show("Canvas/Panel/Talk/PaperFlaying", true); }
void StageObjectEffects::PhotoAnimation() { Show("Canvas/Panel/Talk/FoundPhoto", true); }
void StageObjectEffects::MomentAnimation() { Show("Canvas/Panel/Talk/Moment", true); }
void StageObjectEffects::MomentAnimation2() { Show("Canvas/Panel/Talk/Moment2", true); }

void StageObjectEffects::MomentAnimationStay(const std::string& active) {
  Show("Canvas/Panel/Talk/MomentStay", active == kOn);
}

void StageObjectEffects::FlashlightAnimation() { Show("Canvas/Panel/Talk/ThrowFlashlight", true); }
void StageObjectEffects::TeddyBearAnimation() { Show("Canvas/Panel/Talk/TeddyBear", true); }

void StageObjectEffects::ParticleOn(const std::string& onOff) {
  constexpr std::string_view kParticle = "Canvas/Panel/Talk/Particle";
  if (onOff == kOn) {
    Show(kParticle, true);
    return;
  }
  engine::SceneObject* group = Object(kParticle);
  if (!group) return;
  // Emission stops; the particles already out live their time.
  if (auto* particles = group->GetComponentInChildren<engine::ParticleSystem>(true))
    particles->SetEmissionEnabled(false);
  else
    tree_->GetLog().Error("StoryManager: no particle system in \"" + std::string(kParticle) + "\"");
}

void StageObjectEffects::BackgroundShake() {
  if (engine::Animator* holder = AnimatorOf("Canvas/Panel/ImageHolder")) holder->SetTrigger("Turbulance");
}

}  // namespace game
