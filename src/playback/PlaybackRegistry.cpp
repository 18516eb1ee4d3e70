/*
 * Ties text names to component types and to the member functions that can be called by name on
 * them. Three types are listed here, and the stage's own function adds the rest to the same
 * registry.
 */
#include "playback/PlaybackRegistry.h"

#include "engine/scene/Registry.h"
#include "playback/actions/ActionManager.h"
#include "playback/bubble/TextBox.h"
#include "playback/driver/StoryManager.h"

#include "playback/stage/StageRegistry.h"

namespace game {

void RegisterPlaybackComponents(engine::ComponentRegistry& registry) {
  // The strings are keys matched as text, so they keep their spelling, "ShowChoiceser" included,
  // even if a C++ method is renamed.
  registry.Register<StoryManager>("StoryManager")
      .Method("StartStory", &StoryManager::StartStory)
      .Method("Next", &StoryManager::Next)
      .Method("ShowChoiceser", &StoryManager::ShowChoiceser)
      .Method("ChoseAnswer", &StoryManager::ChoseAnswer)
      .Method("AnswerAnimation", &StoryManager::AnswerAnimation)
      .Method("ResetStory", &StoryManager::ResetStory)
      .Method("EndOfScene", &StoryManager::EndOfScene)
      .Method("EndOfChapter", &StoryManager::EndOfChapter)
      .Method("EndOfStory", &StoryManager::EndOfStory)
      .Method("BallAnimation", &StoryManager::BallAnimation)
      .Method("BallSetActive", &StoryManager::BallSetActive)
      .Method("PaperAnimation", &StoryManager::PaperAnimation)
      .Method("PhotoAnimation", &StoryManager::PhotoAnimation)
      .Method("MomentAnimationStay", &StoryManager::MomentAnimationStay)
      .Method("MomentAnimation", &StoryManager::MomentAnimation)
      .Method("MomentAnimation2", &StoryManager::MomentAnimation2)
      .Method("FlashlightAnimation", &StoryManager::FlashlightAnimation)
      .Method("TeddyBearAnimation", &StoryManager::TeddyBearAnimation)
      .Method("ParticleOn", &StoryManager::ParticleOn)
      .Method("BackgroundShake", &StoryManager::BackgroundShake);
  // "EndOfLine" and "Next" are also the names TextBox::BindButton looks for among a button's
  // persistent calls before it adds its own listener. Change them in both places together, or one
  // click could run the step twice.
  registry.Register<TextBox>("TextBox")
      .Method("AnimScaleFinish", &TextBox::AnimScaleFinish)
      .Method("SetPosition", &TextBox::SetPosition)
      .Method("SetText", &TextBox::SetText)
      .Method("EndOfLine", &TextBox::EndOfLine)
      .Method("Next", &TextBox::Next)
      .Method("CheckCloud", &TextBox::CheckCloud);
  // DoAction and ChangeClothesOther are not registered, so these names do not reach them; C++ code
  // calls them directly.
  registry.Register<ActionManager>("ActionManager")
      .Method("ChangeClothes", &ActionManager::ChangeClothes)
      .Method("AnimationActor", &ActionManager::AnimationActor);
  RegisterStageComponents(registry);
}

}  // namespace game
