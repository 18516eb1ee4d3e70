#pragma once
// The actors of a story scene: one object per book actor under
// "Canvas/Panel/Talk" named "Actor_" + name. Shows the speaker of each line
// with its emotion, turns the background to the speaker's side, plays the
// small per-actor animations (clock, phone, thought cloud, bell, money),
// clears and restores the stage around staged animations, dresses and
// restyles actors, and drives the clock, kiss and flower moments.
//
// Sections (files): stage and speakers (ActorManager.cpp) · per-actor
// animations (ActorAnimations.cpp) · wardrobe and hair (ActorWardrobe.cpp) ·
// clock, kiss and flower (ActorMoments.cpp).
//
// The text bubble is the scene's one stage::Bubble (the TextBox), found when
// the actor manager starts; without one it reports so and does nothing.

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "playback/Collaborators.h"
#include "playback/stage/StageCollaborators.h"

namespace engine {
class Animator;
class Log;
}  // namespace engine

namespace game {

struct Line;
struct ActorData;

class ActorManager : public engine::ComponentOf<ActorManager> {
 public:
  // ---- stage and speakers ----
  void SetActor(const Line& line);
  void ShowActor(const std::string& name);
  void CloseAll();
  void BackgroundSet(const std::string& name);
  // The actor object, or nullptr for a name that has none.
  engine::SceneObject* GetActor(std::string_view name) const;
  engine::SceneObject* GetCurrentActor() const { return GetActor(currentActor); }
  void ShowCurrentActor(bool isShow);

  // ---- per-actor animations ----
  void AnimationActor(engine::SceneObject* currActor);
  void AnimationActorCurrActor();
  void AnimationActorStop(engine::SceneObject* currActor);
  void AnimationNaratorSet(bool isPlay);

  // ---- wardrobe and hair ----
  void ChangeClothes(const std::string& typeClothe, const std::string& actorName);
  void ChangeHairStyle(const std::string& typeHair, const std::string& actorName);

  // ---- clock, kiss and flower ----
  void ClockSet(int h, int min);
  void AnimationClock(bool onOff);
  void FinishAnimationClock();
  void KissAnimation(const std::string& kissActor, const std::string& mode);
  void KissAnimation();
  void CheckFinishChoiceser();
  void FlowerAnimation(const std::string& flowerActor, const std::string& mode);
  void FlowerAnimation();

  // ---- state, for tests ----
  const std::string& CurrentActorName() const { return currentActor; }
  const std::string& LastShowActorName() const { return lastShowActor; }
  const std::string& PendingActor() const { return actor; }
  const std::string& PendingMode() const { return animMode; }
  std::pair<int, int> ClockTime() const { return {animaH, animaMin}; }
  const std::map<std::string, engine::ObjectId, std::less<>>& Actors() const { return dicActors; }

  void Awake() override;
  void Start() override;

 private:
  engine::Log& Log() const;
  engine::SceneObject* Talk() const;
  bool FindBubble();
  engine::Animator* BackgroundAnimator() const;
  // The player's outfit and hairstyle, on the player and on the first composite figure.
  void RestorePlayer();
  void DressComposite(std::string_view figure);
  engine::Routine FoldBubble();
  engine::Routine AnimaClock();
  // Puts the pictures of one hair container to the hairstyle; false when it has no child of that name.
  bool StyleHair(engine::SceneObject* container, const std::string& typeHair, const engine::Sprite& sprite);

  std::map<std::string, engine::ObjectId, std::less<>> dicActors;
  engine::ObjectId anim_backgound = 0;
  struct Links {
    stage::Bubble& bubble;
    engine::SceneObject& bubbleObject;
  };
  Collaborators<Links> links_;
  std::string currentActor = "none";
  std::string lastShowActor = "none";
  std::string actorCloud = "Me";
  std::string actor = "none";
  std::string animMode = "none";
  int animaH = 0;
  int animaMin = 0;
};

}  // namespace game
