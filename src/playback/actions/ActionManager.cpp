/*
 * Runs one story action at a time. DoAction looks the name up, checks the parameter count and then
 * the collaborators, and only after that enters the switch, so the cases index parameters and the
 * private helpers use links_ without checking again. Most rows go to the stage or the driver,
 * while sound, scene choice and host calls go to static functions. The name of an actor animation
 * travels through GlobalVariables rather than as an argument.
 */
#include "playback/actions/ActionManager.h"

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
  CollaboratorSearch search(*this, "ActionManager");
  auto* storyManager = search.Beside<StoryManager>("StoryManager");
  auto* actorManager = search.Beside<ActorManager>("ActorManager");
  // Both searches run before this test, so one wake reports everything missing, and the pointers
  // are dereferenced only when both were found.
  if (search.Complete()) links_.Set({*storyManager, *actorManager});
}

void ActionManager::ChangeClothes(const std::string& typeClothe) { ChangeClothesOther(typeClothe, "Me"); }

void ActionManager::ChangeClothesOther(const std::string& typeClothe, const std::string& actor) {
  if (links_) links_->actorManager.ChangeClothes(typeClothe, actor);
}

void ActionManager::AnimationActor(const std::string& anima) {
  if (!links_) return;
  // The stage call takes no name, so it is stored first; swapped, the call would run with the
  // previous animation still in the global.
  GlobalVariables::strAnimActor = anima;
  links_->actorManager.AnimationActorCurrActor();
}

// Needs links_ to be set: AnimationActor returns quietly without them, but the lines after it do
// not check. DoAction, its caller, has checked.
void ActionManager::AnimationActorWithCloud(const std::string& anima, bool stop) {
  AnimationActor(anima);
  if (stop) links_->actorManager.AnimationActorCurrActor();  // nothing pending any more: only its log line
  // There is no bubble until a TextBox has registered itself with the driver. "SelfCloud" hides
  // the bubble's Shadow, SideR and Paper children, and any other name shows them again.
  if (TextBox* bubble = links_->storyManager.GetTextBox()) bubble->CheckCloud(anima);
}

// Relies on DoAction's check of links_. The NoChoser rows pass now as true, which runs the choice
// check right after the kiss is started.
void ActionManager::Kiss(const std::string& actor, const std::string& mode, bool now) {
  links_->actorManager.KissAnimation(actor, mode);
  if (now) links_->actorManager.CheckFinishChoiceser();
}

void ActionManager::ClockSet(const std::string& hoursText, const std::string& minutesText) {
  const auto hours = platform::ParseInt32(hoursText);
  const auto minutes = platform::ParseInt32(minutesText);
  // One bad value skips the whole call, so the clock is never set from half a time.
  if (!hours || !minutes) {
    Tree().GetLog().Error("ActionManager: action \"ClockSet\" needs decimal hours and minutes, got \"" + hoursText +
                          "\" and \"" + minutesText + "\"; skipped");
    return;
  }
  links_->actorManager.ClockSet(*hours, *minutes);
}

void ActionManager::LightRoom(const std::string& onOff) {
  engine::SceneObject* background = Tree().Get("Canvas/Panel/Image");
  auto* image = background ? background->GetComponent<engine::Image>() : nullptr;
  // A scene without this object or its image is left as it is, with no log line.
  if (!image) return;
  constexpr float kDim = 66.0F / 255.0F;
  // Only the exact text "On" gives full white; anything else, "on" included, dims to about 0.26
  // per channel. Alpha stays 1, so the background remains opaque.
  image->color = onOff == "On" ? engine::ColorF{1, 1, 1, 1} : engine::ColorF{kDim, kDim, kDim, 1};
}

void ActionManager::DoAction(const ActionStory& action) {
  engine::Log& log = Tree().GetLog();
  // A call without a function name is logged as information, not as an error, unlike an unknown
  // name below.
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
  // Guards every p[0] and p[1] in the switch. "ClockSet" with one parameter gives 1 < 2 and is
  // skipped; surplus parameters pass.
  if (p.size() < row->parameters) {
    log.Error("ActionManager: action \"" + name + "\" needs " + std::to_string(row->parameters) + " parameter(s), got " +
              std::to_string(p.size()) + "; skipped");
    return;
  }
  // Silent because Awake has already reported what is missing. It comes after the checks above, so
  // faulty calls are still logged in such a scene, and it also holds back rows that use neither
  // collaborator, such as SoundOn.
  if (!links_) return;
  StoryManager& driver = links_->storyManager;
  ActorManager& stage = links_->actorManager;

  // No default: every row of the vocabulary has its case, or this does not compile.
  switch (row->action) {
    case Action::ChangeClothes: ChangeClothes(p[0]); return;
    case Action::ChangeClothesOther: ChangeClothesOther(p[0], p[1]); return;
    // "Me" is the same default actor that ChangeClothes uses.
    case Action::ChangeHairstyle: stage.ChangeHairStyle(p[0], "Me"); return;
    case Action::ChangeHairstyleOther: stage.ChangeHairStyle(p[0], p[1]); return;
    case Action::AnimationActor: AnimationActorWithCloud(p[0], false); return;
    case Action::AnimationActorStop: AnimationActorWithCloud(p[0], true); return;
    case Action::ClockSet: ClockSet(p[0], p[1]); return;
    // Any text other than "On" counts as off.
    case Action::ClockAnima: stage.AnimationClock(p[0] == "On"); return;
    case Action::StevenKiss: Kiss("Steven", p[0], false); return;
    case Action::MichaelKiss: Kiss("Michael", p[0], false); return;
    case Action::AndrewKiss: Kiss("Andrew", p[0], false); return;
    case Action::StevenKissNoChoser: Kiss("Steven", p[0], true); return;
    case Action::MichaelKissNoChoser: Kiss("Michael", p[0], true); return;
    case Action::AndrewKissNoChoser: Kiss("Andrew", p[0], true); return;
    case Action::PedroFlower: stage.FlowerAnimation("Pedro", p[0]); return;
    case Action::BasketballAnim: driver.BallAnimation(p[0]); return;
    case Action::BasketBall: driver.BallSetActive(p[0]); return;
    case Action::PaperAnim: driver.PaperAnimation(); return;
    case Action::PhotoAnim: driver.PhotoAnimation(); return;
    case Action::MomentAnim: driver.MomentAnimation(); return;
    case Action::MomentAnim2: driver.MomentAnimation2(); return;
    case Action::MomentAnimStay: driver.MomentAnimationStay(p[0]); return;
    case Action::FlashlightAnim: driver.FlashlightAnimation(); return;
    case Action::TeddyBear: driver.TeddyBearAnimation(); return;
    case Action::Particle: driver.ParticleOn(p[0]); return;
    case Action::BackgroundShake: driver.BackgroundShake(); return;
    case Action::LightRoom: LightRoom(p[0]); return;
    case Action::SoundOn: SoundManager::SoundAction(p[0]); return;
    case Action::SoundOff: SoundManager::SoundStopAction(p[0]); return;
    case Action::ShowChoiceser: driver.ShowChoiceser(); return;
    case Action::NextScene: GlobalVariables::SetNextScene(p[0]); return;
    case Action::NextSceneChose: GlobalVariables::SetNextSceneChose(p[0]); return;
    case Action::Finished: GlobalVariables::SetFinished(p[0]); return;
    case Action::LoadFBVideo: MoxalineCMS::LoadFbVideo(p[0]); return;
    // The parts are joined with bars: "3" and "ring" become "StortyItem|scene|3|item|ring".
    case Action::AnalitcStoryItem: MoxalineCMS::FlurryEvent("StortyItem|scene|" + p[0] + "|item|" + p[1]); return;
  }
}

}  // namespace game
