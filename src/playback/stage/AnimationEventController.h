#pragma once
// Receives the animation events of the clips on its object (actor slides,
// answer panel, kiss objects, transition cover) and turns them into calls of
// the story driver, the actor manager, the text bubble, the sound keeper
// and the scene controller.
//
// Collaborators, found when it starts: the scene controller on "Canvas" in
// every scene; in story scenes (any but "MainMenu" and "EndMenu") also the
// story driver and the actor manager on "Aplikacija" and the scene's text
// bubble. Without them it reports what is missing and does nothing.

#include <string>

#include "chapters/SceneTransitions.h"
#include "engine/scene/Component.h"
#include "playback/Collaborators.h"
#include "playback/stage/StageCollaborators.h"

namespace game {

class ActorManager;

class AnimationEventController : public engine::ComponentOf<AnimationEventController> {
 public:
  void GoToNextScene();
  void ActorFinishLeftToRigh();
  void ActorFinishRightToLeft();
  void AnswerShow(int i);
  void SetActiveCurrentActor(int isShow);
  void SoundOn(const std::string& clip);
  void ChoiceserFinish();
  void KissAnimationFinish();

  void Start() override;

 private:
  // The bubble hangs under this object (the actor that has just come in).
  void HangBubbleHere();

  struct SceneLinks {
    SceneTransitions& scenes;
  };
  struct StageLinks {
    stage::Driver& storyManager;
    ActorManager& actorManager;
    stage::Bubble& bubble;
  };
  Collaborators<SceneLinks> scene_;
  Collaborators<StageLinks> stage_;
};

}  // namespace game
