#pragma once
// Receives the animation events of the clips on its object (actor slides,
// answer panel, kiss objects, transition cover) and turns them into calls of
// the story driver, the actor manager, the text bubble, the sound keeper
// and the scene controller.
//
// The scene controller ("ScenaControler" on "Canvas"), the story driver and
// the bubble are playback components, reached by registered type name and
// called by method name.

#include <string>

#include "engine/scene/Component.h"
#include "playback/stage/NamedPeer.h"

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
  ActorManager* Actors() const;
  const stage::NamedPeer& Bubble();
  // The bubble hangs under this object (the actor that has just come in).
  void HangBubbleHere();

  stage::NamedPeer scenaControler_;
  stage::NamedPeer storyManager_;
  engine::ComponentId actorManager_ = 0;
  stage::NamedPeer textBox_;
  bool storyScene_ = false;
};

}  // namespace game
