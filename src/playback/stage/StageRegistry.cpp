/*
 * Gives the stage components and the sound manager the text names by which the registry knows
 * them. NamedPeer compares these type names and passes these method names on, so changing a string
 * breaks callers that use the old text without a compile error.
 */
#include "playback/stage/StageRegistry.h"

#include "engine/scene/Registry.h"
#include "playback/sound/SoundManager.h"
#include "playback/stage/ActorManager.h"
#include "playback/stage/AnimationEventController.h"

namespace game {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  // Methods not listed, such as ClockSet or ChangeClothes, can be called from C++ but not by name.
  registry.Register<ActorManager>("ActorManager")
      .Method("ShowActor", &ActorManager::ShowActor)
      .Method("CloseAll", &ActorManager::CloseAll)
      .Method("BackgroundSet", &ActorManager::BackgroundSet)
      .Method("AnimationActorCurrActor", &ActorManager::AnimationActorCurrActor)
      .Method("FinishAnimationClock", &ActorManager::FinishAnimationClock)
      .Method("CheckFinishChoiceser", &ActorManager::CheckFinishChoiceser);
  registry.Register<AnimationEventController>("AnimationEventController")
      .Method("GoToNextScene", &AnimationEventController::GoToNextScene)
      .Method("ActorFinishLeftToRigh", &AnimationEventController::ActorFinishLeftToRigh)
      .Method("ActorFinishRightToLeft", &AnimationEventController::ActorFinishRightToLeft)
      .Method("AnswerShow", &AnimationEventController::AnswerShow)
      .Method("SetActiveCurrentActor", &AnimationEventController::SetActiveCurrentActor)
      .Method("SoundOn", &AnimationEventController::SoundOn)
      .Method("ChoiceserFinish", &AnimationEventController::ChoiceserFinish)
      .Method("KissAnimationFinish", &AnimationEventController::KissAnimationFinish);
  // Here the names differ from the members behind them. "SoundOn" runs OnFromButton, whereas the
  // same name on AnimationEventController plays the clip it is given.
  registry.Register<SoundManager>("SoundManager")
      .Method("SoundSwitch", &SoundManager::SwitchFromButton)
      .Method("SoundOn", &SoundManager::OnFromButton)
      .Method("SoundOff", &SoundManager::OffFromButton)
      .Method("SoundAction", &SoundManager::ActionFromData)
      .Method("SoundStopAction", &SoundManager::StopActionFromData)
      .Method("StopAllEffect", &SoundManager::StopAllFromData);
}

}  // namespace game
