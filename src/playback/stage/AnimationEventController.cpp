#include "playback/stage/AnimationEventController.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "playback/sound/SoundManager.h"
#include "playback/stage/ActorManager.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {
constexpr std::string_view kCaller = "AnimationEventController";
}

void AnimationEventController::Start() {
  scenaControler_ = stage::NamedPeer::OnObject(Tree().Find("Canvas"), "ScenaControler");
  const std::string& scene = Tree().ActiveScene().name;
  storyScene_ = scene != "MainMenu" && scene != "EndMenu";
  if (!storyScene_) return;
  engine::SceneObject* aplikacija = Tree().Find("Aplikacija");
  storyManager_ = stage::NamedPeer::OnObject(aplikacija, "StoryManager");
  if (auto* actors = aplikacija ? aplikacija->GetComponent<ActorManager>() : nullptr) actorManager_ = actors->Id();
}

ActorManager* AnimationEventController::Actors() const {
  auto* actors = actorManager_ ? Tree().FindComponent<ActorManager>(actorManager_) : nullptr;
  if (!actors) Tree().GetLog().Error("AnimationEventController: no ActorManager on \"Aplikacija\"");
  return actors;
}

const stage::NamedPeer& AnimationEventController::Bubble() {
  if (!textBox_.Get(Tree())) textBox_ = stage::NamedPeer::InTree(Tree(), "TextBox");
  return textBox_;
}

void AnimationEventController::GoToNextScene() {
  const char* step = GlobalVariables::isNextScene == 2   ? "GoToEndMenuAfterAnim"
                     : GlobalVariables::isNextScene == 1 ? "GoToNextSceneAfterAnima"
                                                         : "GoToHomeAfterAnim";
  scenaControler_.Call(Tree(), step, {}, kCaller);
}

void AnimationEventController::HangBubbleHere() {
  Bubble().Call(Tree(), "SetPosition", engine::ObjectArgument{Object().Id()}, kCaller);
}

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

void AnimationEventController::AnswerShow(int i) { storyManager_.Call(Tree(), "AnswerAnimation", i, kCaller); }

void AnimationEventController::SetActiveCurrentActor(int isShow) {
  if (ActorManager* actors = Actors()) actors->ShowCurrentActor(isShow == 1);
}

void AnimationEventController::SoundOn(const std::string& clip) { SoundManager::SoundAction(clip); }

void AnimationEventController::ChoiceserFinish() {
  if (ActorManager* actors = Actors()) actors->CheckFinishChoiceser();
}

void AnimationEventController::KissAnimationFinish() { Bubble().Call(Tree(), "Next", {}, kCaller); }

}  // namespace game
