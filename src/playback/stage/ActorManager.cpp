// Stage and speakers: finding the actor objects, showing the speaker of a
// line with its emotion, turning the background, clearing and restoring the
// stage around staged animations.
#include "playback/stage/ActorManager.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"
#include "playback/stage/ActorCast.h"
#include "playback/stage/StageAnimators.h"
#include "playback/stage/StageSprites.h"
#include "progress/GlobalVariables.h"
#include "story/GlobalEnum.h"
#include "story/StoryRecords.h"

namespace game {

namespace {

constexpr std::string_view kTalkPath = "Canvas/Panel/Talk";
constexpr std::string_view kActorPrefix = "Actor_";
constexpr std::string_view kBubbleAnchor = "HolderTexBox/PositionTexBox";
// Seconds between an actor starting to enter and the bubble folding.
constexpr float kBubbleFoldDelay = 0.05F;

engine::SceneObject* ChildNamed(const engine::SceneObject* parent, std::string_view name) {
  return parent ? parent->LiveChild(name) : nullptr;
}

}  // namespace

engine::Log& ActorManager::Log() const { return Tree().GetLog(); }

engine::SceneObject* ActorManager::Talk() const { return Tree().Find(kTalkPath); }

void ActorManager::Awake() {
  engine::SceneObject* background = Tree().Find("Canvas/Panel/Image");
  if (!background) background = Tree().Find("Canvas/Panel/ImageHolder/Image");
  // Stores the id only when the animator is there. Otherwise anim_backgound is left unset,
  // BackgroundAnimator returns nullptr and BackgroundSet skips the turn.
  if (background && background->GetComponent<engine::Animator>())
    anim_backgound = background->Id();
  else
    Log().Error("ActorManager: no background animator at \"Canvas/Panel/Image\" or \"Canvas/Panel/ImageHolder/Image\"; "
                "the background will not turn");
}

// links_ is set only when the search is complete. SetActor, ShowActor and ShowCurrentActor test it
// first, so without a bubble they do nothing.
bool ActorManager::FindBubble() {
  CollaboratorSearch search(*this, "ActorManager");
  stage::Bubble* bubble = search.InScene<stage::Bubble>("text bubble (TextBox)");
  if (!search.Complete()) return false;
  // The bubble is a component; its object is the one that moves from actor to actor.
  links_.Set({*bubble, dynamic_cast<engine::Component&>(*bubble).Object()});
  return true;
}

// The order matters: casting creates the objects, the loop records them by name, and only then can
// CloseAll reach them, since ShowActor walks dicActors.
void ActorManager::Start() {
  if (!FindBubble()) return;
  dicActors.clear();
  StoryBook* book = GlobalVariables::storyBook.get();
  engine::SceneObject* talk = Talk();
  if (!book) Log().Error("ActorManager: no story book is loaded; the stage has no actors");
  if (!talk) Log().Error("ActorManager: no object \"" + std::string(kTalkPath) + "\"; the stage has no actors");
  if (book && talk) {
    stage::CastActors(*talk, *book);
    for (auto& [name, record] : book->dicActorsData) {
      engine::SceneObject* object = ChildNamed(talk, std::string(kActorPrefix) + name);
      if (!object) {
        Log().Warning("Nema ga odgovarajuci actor : _" + name + "_");
        continue;
      }
      // Ids are kept rather than pointers, so each use looks the object up again and has to handle
      // nullptr.
      dicActors[name] = object->Id();
      // Copies: dressing writes the record it reads from.
      const std::string clothes = record.clothes;
      const std::string hair = record.hair;
      // "Default" clothes and "Straight" hair need no dressing call; any other value is applied
      // once the actor is in dicActors.
      if (clothes != "Default") ChangeClothes(clothes, name);
      if (hair != "Straight") ChangeHairStyle(hair, name);
    }
  }
  CloseAll();
  RestorePlayer();
}

engine::Animator* ActorManager::BackgroundAnimator() const {
  engine::SceneObject* background = anim_backgound ? Tree().FindById(anim_backgound) : nullptr;
  return background ? background->GetComponent<engine::Animator>() : nullptr;
}

// Returns nullptr for a name outside the cast, which includes "none".
engine::SceneObject* ActorManager::GetActor(std::string_view name) const {
  const auto it = dicActors.find(name);
  return it == dicActors.end() ? nullptr : Tree().FindById(it->second);
}

// Brings the speaker on stage, turns the background to its side and then sets the face. The first
// two steps come before the narrator check because narrators need them as well.
void ActorManager::SetActor(const Line& line) {
  if (!links_) return;
  const std::string& name = line.actor;
  if (!dicActors.contains(name)) {
    // The stage stays as it is and no typing starts; the driver shows the
    // line itself so the story can go on.
    Log().Error("Ne postoji actor : -" + name + "-");
    return;
  }
  ShowActor(name);
  BackgroundSet(name);
  // Matches by part of the name, so "Narator_Clock" counts as a narrator too and no emotion
  // picture is looked for.
  if (name.find("Narator") != std::string::npos) return;

  StoryBook* book = GlobalVariables::storyBook.get();
  const ActorData* record = book ? book->GetActorData(name) : nullptr;
  engine::SceneObject* object = GetActor(name);
  engine::SceneObject* emotionObject = object ? object->Find("emotion") : nullptr;
  engine::Image* emotion = emotionObject ? emotionObject->GetComponent<engine::Image>() : nullptr;
  if (!record || !emotion) {
    Log().Error("GLUMAC GRESAN: " + name);
    return;
  }
  const std::string emotionName(GlobalEnum::NameOf(line.emotion));
  if (auto sprite = stage::GetSpriteEmotion(Tree().GetAssets(), Log(), emotionName, *record)) {
    emotion->SetEnabled(true);
    emotion->sprite = std::move(sprite);
  } else {
    // Hides the picture, so that the face of an earlier line does not stay on when this emotion
    // has no sprite.
    emotion->SetEnabled(false);
  }
}

// Walks the whole cast in one pass: the named actor opens, and the others close along with their
// clock, phone or other part. A name outside the cast closes them all, which is how CloseAll
// works.
void ActorManager::ShowActor(const std::string& name) {
  if (!links_) return;
  stage::Bubble& bubble = links_->bubble;
  for (const auto& [actorName, id] : dicActors) {
    engine::SceneObject* object = Tree().FindById(id);
    if (!object) continue;
    engine::Animator* animator = object->GetComponent<engine::Animator>();
    if (actorName == name) {
      if (!animator) {
        // Nothing can slide it in or fire its entrance event: it is on stage at once.
        Log().Error("ActorManager: actor object \"" + object->Name() + "\" has no Animator");
        // currentActor still holds the previous speaker here. A new speaker gets the bubble moved
        // to it; for the same one only the scale step is finished.
        if (actorName != currentActor)
          bubble.SetPosition(object);
        else
          bubble.AnimScaleFinish();
      } else if (stage::OpenAnimator(*animator)) {
        // The bubble folds away while the actor enters; the entrance event hangs it under the actor.
        StartRoutine("Test", FoldBubble());
      } else {
        Log().Info("!!!!!!!!!! _storyManager._textBox.AnimScaleFinish()");
        bubble.AnimScaleFinish();
        links_->bubbleObject.Rect().localScale = {1, 1};
      }
    } else {
      if (animator) stage::CloseAnimator(*animator);
      AnimationActorStop(object);
    }
  }
  // Set after the loop, because the branch for an actor without an animator compares against the
  // previous speaker. It is set even when the name matched no one.
  currentActor = name;
}

// Started only by ShowActor, once the bubble is known.
engine::Routine ActorManager::FoldBubble() {
  co_await engine::WaitSeconds{kBubbleFoldDelay};
  if (auto* animator = links_->bubbleObject.GetComponent<engine::Animator>()) stage::CloseAnimator(*animator);
}

// Relies on the cast having no actor called "none". Afterwards currentActor is "none" too, so
// whoever needs the old name must save it first.
void ActorManager::CloseAll() { ShowActor("none"); }

// Takes the side from the actor object's tag. A missing actor gives an empty tag, which matches no
// side and is logged as invalid.
void ActorManager::BackgroundSet(const std::string& name) {
  engine::SceneObject* object = GetActor(name);
  const std::string tag = object ? object->Tag() : std::string();
  struct Side {
    std::string_view tag, trigger, restingState;
  };
  static constexpr Side kSides[] = {{"Center", "goCenter", "Center"},
                                    {"Left", "goLeftCenter", "CenterToLeft"},
                                    {"Right", "goRightCenter", "CenterToRight"}};
  for (const Side& side : kSides) {
    if (tag != side.tag) continue;
    // Fires the trigger only when the background is not yet in that side's state. For two lines in
    // a row from "Left" actors, the second sends no "goLeftCenter" if "CenterToLeft" has been
    // reached.
    if (engine::Animator* background = BackgroundAnimator(); background && !background->IsInState(side.restingState, 0))
      background->SetTrigger(side.trigger);
    return;
  }
  Log().Error("BackgroundSet - invalid TAG : " + name);
}

// Clears the stage for a staged animation with false and brings the same speaker back with true;
// lastShowActor carries the name between the two calls.
void ActorManager::ShowCurrentActor(bool isShow) {
  if (!links_) return;
  stage::Bubble& bubble = links_->bubble;
  if (!isShow) {
    // Saved before CloseAll, which overwrites currentActor with "none". The bubble is hung on its
    // anchor before that call too, while the speaker can still be found.
    lastShowActor = currentActor;
    engine::SceneObject* current = GetCurrentActor();
    engine::SceneObject* anchor = current ? current->Find(kBubbleAnchor) : nullptr;
    if (anchor)
      links_->bubbleObject.SetParent(anchor, true);
    else if (current)
      Log().Error("ActorManager: no \"" + std::string(kBubbleAnchor) + "\" under \"" + current->Name() +
                  "\" to hold the bubble");
    bubble.SetText("");
    CloseAll();
    return;
  }
  Log().Info(currentActor + " - " + lastShowActor);
  ShowActor(lastShowActor);
  if (engine::SceneObject* current = GetCurrentActor()) bubble.SetPosition(current);
  bubble.SetText("");
  // The first of these objects that exists is moved behind its siblings and ends the method. The
  // flower is therefore hidden only in a scene that has none of the three.
  for (std::string_view path : {"Canvas/Panel/Talk/Me_Steven", "Canvas/Panel/Talk/Me_Michael",
                                "Canvas/Panel/Talk/Me_Andrew"}) {
    if (engine::SceneObject* composite = Tree().Find(path)) {
      composite->SetAsFirstSibling();
      return;
    }
  }
  if (engine::SceneObject* flower = Tree().Find("Canvas/Panel/Talk/Flower_Pedro")) flower->SetActive(false);
}

}  // namespace game
