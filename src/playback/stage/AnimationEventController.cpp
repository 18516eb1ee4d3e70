/*
 * Turns events at the end or in the middle of a clip into calls on the rest of the stage. Start
 * fills two groups of links, one for the scene change and one for the story stage, and the
 * handlers that use a group do nothing while it is empty. Sounds need no links and go straight to
 * a static call.
 */
#include "playback/stage/AnimationEventController.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "playback/sound/SoundManager.h"
#include "playback/stage/ActorManager.h"

namespace game {

void AnimationEventController::Start() {
  CollaboratorSearch search(*this, "AnimationEventController");
  auto* scenes = search.On<SceneTransitions>("Canvas", "ScenaControler");
  const std::string& scene = Tree().ActiveScene().name;
  if (scene == "MainMenu" || scene == "EndMenu") {
    if (search.Complete()) scene_.Set({*scenes});
    return;
  }
  auto* storyManager = search.On<stage::Driver>("Aplikacija", "StoryManager");
  auto* actorManager = search.On<ActorManager>("Aplikacija", "ActorManager");
  auto* bubble = search.InScene<stage::Bubble>("text bubble (TextBox)");
  // All or nothing: if one story collaborator is missing, neither group is set, and GoToNextScene
  // does nothing either.
  if (!search.Complete()) return;
  scene_.Set({*scenes});
  stage_.Set({*storyManager, *actorManager, *bubble});
}

void AnimationEventController::GoToNextScene() {
  if (scene_) scene_->scenes.FinishTransition();
}

void AnimationEventController::HangBubbleHere() {
  if (stage_) stage_->bubble.SetPosition(&Object());
}

// Direction and name together tell entry from exit: "Actor_Me" moving this way has just come in
// and gets the bubble, while another actor is leaving and is only logged. ActorFinishRightToLeft
// is the mirror image.
void AnimationEventController::ActorFinishLeftToRigh() {
  const std::string& name = Object().Name();
  if (name == "Choiceser") return;
  if (name == "Actor_Me")
    HangBubbleHere();
  else
    Tree().GetLog().Info("-+-" + name + " izlazi sa scene");
}

void AnimationEventController::ActorFinishRightToLeft() {
  const std::string& name = Object().Name();
  if (name == "Choiceser") return;
  if (name != "Actor_Me")
    HangBubbleHere();
  else
    Tree().GetLog().Info("-+-" + name + " izlazi sa scene");
}

void AnimationEventController::AnswerShow(int i) {
  if (stage_) stage_->storyManager.AnswerAnimation(i);
}

// Only 1 shows the actor; 0 and other numbers hide it.
void AnimationEventController::SetActiveCurrentActor(int isShow) {
  if (stage_) stage_->actorManager.ShowCurrentActor(isShow == 1);
}

void AnimationEventController::SoundOn(const std::string& clip) { SoundManager::SoundAction(clip); }

void AnimationEventController::ChoiceserFinish() {
  if (stage_) stage_->actorManager.CheckFinishChoiceser();
}

void AnimationEventController::KissAnimationFinish() {
  if (stage_) stage_->bubble.Next();
}

}  // namespace game
