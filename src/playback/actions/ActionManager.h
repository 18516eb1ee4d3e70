#pragma once
// Carries out the action calls of lines and answers: each call's function
// name is looked up in the vocabulary (ActionVocabulary.h) and handed to the
// part of the stage, the driver, the branching or the host that does the work.
// "LightRoom" is done here.
//
// A call with fewer parameters than its handler reads, or a clock time that
// is not decimal, is logged as an error naming the action and skipped.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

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

  ActorManager* actorManager_ = nullptr;
  StoryManager* storyManager_ = nullptr;
};

}  // namespace game
