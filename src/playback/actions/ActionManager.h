#pragma once
// Carries out the action calls of lines and answers: each call's function
// name is looked up in the vocabulary (ActionVocabulary.h) and handed to the
// part of the stage, the driver, the branching or the host that does the work.
// "LightRoom" is done here.
//
// A call with fewer parameters than its handler reads, or a clock time that
// is not decimal, is logged as an error naming the action and skipped.
//
// The dispatch is one switch over the vocabulary's enumeration with no
// default, built with -Werror=switch: a new row of the table without a
// case does not compile.
//
// Collaborators, found when it wakes: the story driver and the actor
// manager beside it. Without them it reports what is missing and does nothing.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "playback/Collaborators.h"

namespace game {

class ActionStory;
class ActorManager;
class StoryManager;

class ActionManager : public engine::ComponentOf<ActionManager> {
 public:
  void Awake() override;

  void DoAction(const ActionStory& action);

  void ChangeClothes(const std::string& typeClothe);
  void ChangeClothesOther(const std::string& typeClothe, const std::string& actor);
  void AnimationActor(const std::string& anima);

 private:
  void LightRoom(const std::string& onOff);
  void Kiss(const std::string& actor, const std::string& mode, bool now);
  void ClockSet(const std::string& hours, const std::string& minutes);
  void AnimationActorWithCloud(const std::string& anima, bool stop);

  struct Links {
    StoryManager& storyManager;
    ActorManager& actorManager;
  };
  Collaborators<Links> links_;
};

}  // namespace game
