#pragma once
// What the story driver, the bubble and the actions ask of the stage: the
// actor manager on "Aplikacija", the stage's object effects and the sound
// keeper. Every call goes through here, so that the driver side holds no
// knowledge of how the stage does its work.
//
// When the stage components are not part of the build, a minimal stage
// stands in: a line's actor is looked up as "Canvas/Panel/Talk/Actor_<name>"
// and the bubble is hung under it; everything else is logged as not staged.

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class SceneTree;
}  // namespace engine

namespace game {

struct Line;
class TextBox;

class StageLink {
 public:
  explicit StageLink(engine::SceneTree& tree);
  ~StageLink();
  StageLink(const StageLink&) = delete;
  StageLink& operator=(const StageLink&) = delete;

  // Called once the bubble is known (the stand-in hangs it under actors).
  void SetTextBox(TextBox* textBox) { textBox_ = textBox; }

  // --- actors ---
  // Whether the line's actor has an object on stage.
  bool HasActor(std::string_view name) const;
  void SetActor(const Line& line);
  void CloseAll();
  void AnimationNaratorSet(bool isPlay);
  void AnimationActorCurrActor();

  // --- wardrobe and hair ---
  void ChangeClothes(const std::string& outfit, const std::string& actor);
  void ChangeHairStyle(const std::string& hairstyle, const std::string& actor);

  // --- clock, kiss, flower ---
  void ClockSet(int hours, int minutes);
  void AnimationClock(bool on);
  void KissAnimation(const std::string& actor, const std::string& mode);
  void CheckFinishChoiceser();
  void FlowerAnimation(const std::string& actor, const std::string& mode);

  // --- object effects ---
  void BallAnimation(const std::string& trigger);
  void BallSetActive(const std::string& active);
  void PaperAnimation();
  void PhotoAnimation();
  void MomentAnimationStay(const std::string& active);
  void MomentAnimation();
  void MomentAnimation2();
  void FlashlightAnimation();
  void TeddyBearAnimation();
  void ParticleOn(const std::string& onOff);
  void BackgroundShake();

  // --- sound ---
  void SoundAction(const std::string& sound);
  void SoundStopAction(const std::string& sound);
  void StopAllEffect();

 private:
  struct Parts;
  void NotStaged(std::string_view what) const;
  engine::SceneObject* StandInActor(std::string_view name) const;

  engine::SceneTree& tree_;
  TextBox* textBox_ = nullptr;
  std::unique_ptr<Parts> parts_;
};

}  // namespace game
