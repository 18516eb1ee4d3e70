// Per-actor animations asked for by the story actions: clock, phone,
// thought cloud, school bell and money, and the narrator's microphone.
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/ParticleSystem.h"
#include "playback/stage/ActorManager.h"
#include "playback/stage/StageAnimators.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

constexpr std::string_view kClock = "HolderTexBox/Image/Shadow/Clock";
constexpr std::string_view kCloud = "HolderTexBox/Cloud";
constexpr std::string_view kBell = "HolderTexBox/Image/Shadow";
constexpr std::string_view kMic = "HolderTexBox/Image/Shadow/Mic";
// Relative to the actor object, like the other paths here, but directly under it rather than
// inside the bubble holder.
constexpr std::string_view kPhone = "Phone";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Opens or closes the animator at path under actor; a missing one is a content error.
void Drive(engine::Log& log, engine::SceneObject& actor, std::string_view path, bool open) {
  // The caller has already matched the actor's name, so a failed lookup here means the layout
  // lacks the part. It is logged and the story goes on.
  engine::Animator* animator = stage::AnimatorAt(actor, path);
  if (!animator) {
    log.Error("ActorManager: no animator at \"" + std::string(path) + "\" under \"" + actor.Name() + "\"");
    return;
  }
  if (open)
    stage::OpenAnimator(*animator);
  else
    stage::CloseAnimator(*animator);
}

}  // namespace

void ActorManager::AnimationActorCurrActor() { AnimationActor(GetCurrentActor()); }

void ActorManager::AnimationActor(engine::SceneObject* currActor) {
  // The global holds one waiting request, and "none" means there is none. The request is tried
  // once against the given actor and then cleared.
  const std::string pending = GlobalVariables::strAnimActor;
  if (pending == "none") {
    Log().Info("Neman dodatnih animacija.");
    return;
  }
  Log().Info("+++++++++++ Pustamo animaciju : " + pending);
  const std::string name = currActor ? currActor->Name() : std::string("none");
  bool played = true;
  // Tested before the null check below, because closing the cloud depends on actorCloud and not on
  // the current actor.
  if (pending == "SelfCloudStop") {
    // Closes the cloud opened last, whoever is on stage now (also no one).
    if (engine::SceneObject* cloudActor = GetActor(actorCloud))
      Drive(Log(), *cloudActor, kCloud, false);
    else
      Log().Error("ActorManager: no actor \"" + actorCloud + "\" whose thought cloud could close");
  } else if (!currActor) {
    played = false;
  } else if (pending == "Clock" && name == "Actor_Narator_Clock") {
    Drive(Log(), *currActor, kClock, true);
  } else if (pending == "Phone" && Contains(name, "Phone")) {
    // Matches any actor whose name contains "Phone", while the clock, the school bell and the
    // money need one exact name.
    Drive(Log(), *currActor, kPhone, true);
  } else if (pending == "SelfCloud") {
    Drive(Log(), *currActor, kCloud, true);
    // Drops the six characters of "Actor_" to get the key GetActor expects: "Actor_Ana" gives
    // "Ana". SelfCloudStop later finds the cloud's owner through it.
    actorCloud = name.size() > 6 ? name.substr(6) : std::string();
  } else if (pending == "SchoolBell" && name == "Actor_Narator_SchoolBell") {
    Drive(Log(), *currActor, kBell, true);
  } else if (pending == "Money" && name == "Actor_Ana") {
    engine::SceneObject* money = currActor->Find("Money");
    if (auto* particles = money ? money->GetComponent<engine::ParticleSystem>() : nullptr) {
      particles->Stop();
      particles->Play();
    } else {
      Log().Error("ActorManager: no particle system \"Money\" under \"" + name + "\"");
    }
  } else {
    played = false;
  }
  if (!played) Log().Error("Neodgovarajuci format funkcije : " + pending + " - za Glumca: " + name);
  // Cleared after a failure as well, so a request that did not fit this actor is not tried again
  // on the next one.
  GlobalVariables::strAnimActor = "none";
}

// Needs no waiting request: the actor's name alone decides which part closes, and the first match
// wins. ShowActor calls this for the actors that are not speaking, so it must be harmless for one
// whose part is already closed. Names that match nothing are left alone silently.
void ActorManager::AnimationActorStop(engine::SceneObject* currActor) {
  if (!currActor) return;
  const std::string& name = currActor->Name();
  if (name == "Actor_Narator_Clock")
    Drive(Log(), *currActor, kClock, false);
  else if (Contains(name, "Phone"))
    Drive(Log(), *currActor, kPhone, false);
  else if (name == "Actor_Me")
    Drive(Log(), *currActor, kCloud, false);
  else if (name == "Actor_Narator_SchoolBell")
    Drive(Log(), *currActor, kBell, false);
}

// Exact match: a variant such as "Narator_Clock" does not move the microphone. For any other
// speaker the call does nothing.
void ActorManager::AnimationNaratorSet(bool isPlay) {
  if (currentActor != "Narator") return;
  if (engine::SceneObject* narrator = GetActor(currentActor)) Drive(Log(), *narrator, kMic, isPlay);
}

}  // namespace game
