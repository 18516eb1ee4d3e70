#include "playback/actions/ActionManager.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"
#include "native/MoxalineCMS.h"
#include "playback/actions/ActionVocabulary.h"
#include "playback/bubble/TextBox.h"
#include "playback/driver/StoryManager.h"
#include "playback/sound/SoundManager.h"
#include "playback/stage/ActorManager.h"
#include "progress/GlobalVariables.h"
#include "story/ActionStory.h"
#include "platform/text/Numbers.h"

namespace game {

using actions::Action;

void ActionManager::Awake() {
  storyManager_ = Object().GetComponent<StoryManager>();
  actorManager_ = Object().GetComponent<ActorManager>();
  if (!storyManager_) Tree().GetLog().Error("ActionManager: no StoryManager on \"" + Object().Path() + "\"");
  if (!actorManager_) Tree().GetLog().Error("ActionManager: no ActorManager on \"" + Object().Path() + "\"");
}

void ActionManager::ChangeClothes(const std::string& typeClothe) { ChangeClothesOther(typeClothe, "Me"); }

void ActionManager::ChangeClothesOther(const std::string& typeClothe, const std::string& actor) {
  if (actorManager_) actorManager_->ChangeClothes(typeClothe, actor);
}

void ActionManager::AnimationActor(const std::string& anima) {
  GlobalVariables::strAnimActor = anima;
  if (actorManager_) actorManager_->AnimationActorCurrActor();
}

void ActionManager::Kiss(const std::string& actor, const std::string& mode, bool now) {
  if (!actorManager_) return;
  actorManager_->KissAnimation(actor, mode);
  if (now) actorManager_->CheckFinishChoiceser();
}

void ActionManager::LightRoom(const std::string& onOff) {
  engine::SceneObject* background = Tree().Get("Canvas/Panel/Image");
  auto* image = background ? background->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  constexpr float kDim = 66.0F / 255.0F;
  image->color = onOff == "On" ? engine::ColorF{1, 1, 1, 1} : engine::ColorF{kDim, kDim, kDim, 1};
}

void ActionManager::DoAction(const ActionStory& action) {
  engine::Log& log = Tree().GetLog();
  if (!action.function) {
    log.Info("Nema akcije za ovaj deo price!!!");
    return;
  }
  const std::string& name = *action.function;
  const auto row = actions::FindAction(name);
  if (!row) {
    log.Error("Ne postoji HANDLER za funkciju : " + name);
    return;
  }
  const std::vector<std::string>& p = action.listParameter;
  if (p.size() < row->parameters) {
    log.Error("ActionManager: action \"" + name + "\" needs " + std::to_string(row->parameters) + " parameter(s), got " +
              std::to_string(p.size()) + "; skipped");
    return;
  }
  if (!storyManager_) return;
  TextBox* bubble = storyManager_->GetTextBox();

  switch (row->action) {
    case Action::BasketballAnim: storyManager_->BallAnimation(p[0]); return;
    case Action::BasketBall: storyManager_->BallSetActive(p[0]); return;
    case Action::PaperAnim: storyManager_->PaperAnimation(); return;
    case Action::PhotoAnim: storyManager_->PhotoAnimation(); return;
    case Action::MomentAnim: storyManager_->MomentAnimation(); return;
    case Action::MomentAnim2: storyManager_->MomentAnimation2(); return;
    case Action::MomentAnimStay: storyManager_->MomentAnimationStay(p[0]); return;
    case Action::FlashlightAnim: storyManager_->FlashlightAnimation(); return;
    case Action::TeddyBear: storyManager_->TeddyBearAnimation(); return;
    case Action::Particle: storyManager_->ParticleOn(p[0]); return;
    case Action::BackgroundShake: storyManager_->BackgroundShake(); return;
    case Action::LightRoom: LightRoom(p[0]); return;
    case Action::SoundOn: SoundManager::SoundAction(p[0]); return;
    case Action::SoundOff: SoundManager::SoundStopAction(p[0]); return;
    case Action::ShowChoiceser: storyManager_->ShowChoiceser(); return;
    case Action::NextScene: GlobalVariables::SetNextScene(p[0]); return;
    case Action::NextSceneChose: GlobalVariables::SetNextSceneChose(p[0]); return;
    case Action::Finished: GlobalVariables::SetFinished(p[0]); return;
    case Action::LoadFBVideo: MoxalineCMS::LoadFbVideo(p[0]); return;
    case Action::AnalitcStoryItem: MoxalineCMS::FlurryEvent("StortyItem|scene|" + p[0] + "|item|" + p[1]); return;
    default: break;
  }

  // The rest is the actors' work.
  if (!actorManager_) return;
  ActorManager& stage = *actorManager_;
  switch (row->action) {
    case Action::ChangeClothes: ChangeClothes(p[0]); break;
    case Action::ChangeClothesOther: ChangeClothesOther(p[0], p[1]); break;
    case Action::ChangeHairstyle: stage.ChangeHairStyle(p[0], "Me"); break;
    case Action::ChangeHairstyleOther: stage.ChangeHairStyle(p[0], p[1]); break;
    case Action::AnimationActor:
      AnimationActor(p[0]);
      if (bubble) bubble->CheckCloud(p[0]);
      break;
    case Action::AnimationActorStop:
      AnimationActor(p[0]);
      stage.AnimationActorCurrActor();  // nothing pending any more: only its log line
      if (bubble) bubble->CheckCloud(p[0]);
      break;
    case Action::ClockSet: {
      const auto hours = platform::ParseInt32(p[0]);
      const auto minutes = platform::ParseInt32(p[1]);
      if (!hours || !minutes) {
        log.Error("ActionManager: action \"ClockSet\" needs decimal hours and minutes, got \"" + p[0] + "\" and \"" +
                  p[1] + "\"; skipped");
        return;
      }
      stage.ClockSet(*hours, *minutes);
      break;
    }
    case Action::ClockAnima: stage.AnimationClock(p[0] == "On"); break;
    case Action::StevenKiss: Kiss("Steven", p[0], false); break;
    case Action::MichaelKiss: Kiss("Michael", p[0], false); break;
    case Action::AndrewKiss: Kiss("Andrew", p[0], false); break;
    case Action::StevenKissNoChoser: Kiss("Steven", p[0], true); break;
    case Action::MichaelKissNoChoser: Kiss("Michael", p[0], true); break;
    case Action::AndrewKissNoChoser: Kiss("Andrew", p[0], true); break;
    case Action::PedroFlower: stage.FlowerAnimation("Pedro", p[0]); break;
    default: break;
  }
}

}  // namespace game
