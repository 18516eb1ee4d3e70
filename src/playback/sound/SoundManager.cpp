/*
 * Keeps one live sound object for the run and lets static calls reach it through instance_. Awake
 * claims that pointer, records which child object carries which effect and restores the saved
 * setting. After that, a name is looked up as an effect or a music track, and the request ends in
 * PlayOnObject or StopOnObject, which work on the audio source of the object found. Before Awake
 * has run, a request for an effect does nothing and one for music logs an error.
 */
#include "playback/sound/SoundManager.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneTree.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

constexpr std::string_view kSoundOnKey = "SoundOn";

// Finds the click effects too, since they share the table, so callers must check `use` before
// acting on the result.
const sound::EffectInfo* EffectNamed(std::string_view name) {
  for (const sound::EffectInfo& info : sound::kEffects)
    if (info.child == name) return &info;
  return nullptr;
}

const sound::MusicTrack* MusicNamed(std::string_view name) {
  for (const sound::MusicTrack& track : sound::kMusic)
    if (track.name == name) return &track;
  return nullptr;
}

void Unknown(engine::Log& log, const std::string& sound) { log.Error("Ne postoji akcija za SoundAction_" + sound); }

void SwitchSource(engine::SceneObject* object, bool on) {
  if (auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr) source->SetEnabled(on);
}

}  // namespace

// ---------------------------------------------------------------- lifetime

SoundManager::~SoundManager() {
  // The test matters for duplicates: a copy that destroys itself must not clear the pointer to the
  // keeper that stays. OnDestroy repeats it, so the pointer is dropped by whichever of the two
  // runs first.
  if (instance_ == this) instance_ = nullptr;
}

void SoundManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void SoundManager::Awake() {
  // A later copy leaves before it touches the setting, the effect table or the scene callback.
  if (instance_ && instance_ != this) {
    Tree().Destroy(Object());
    return;
  }
  instance_ = this;
  Tree().DontDestroyOnLoad(Object());
  for (const sound::EffectInfo& info : sound::kEffects) {
    engine::SceneObject* child = nullptr;
    for (engine::SceneObject* candidate : Object().Children())
      if (candidate->Name() == info.child) {
        child = candidate;
        break;
      }
    // The enum value is the array index, and id 0 marks a missing child, which EffectObject turns
    // into nullptr.
    effects_[static_cast<std::size_t>(info.effect)] = child ? child->Id() : 0;
    if (!child)
      Tree().GetLog().Error("SoundManager: no effect object \"" + std::string(info.child) + "\" under \"" +
                            Object().Name() + "\"; that sound stays silent");
  }
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  if (!prefs.HasKey(kSoundOnKey)) {
    // With no saved setting, SoundOn also writes the default 1, so the next start takes the other
    // branch.
    SoundOn();
  } else {
    if (!std::holds_alternative<std::int32_t>(*prefs.Get(kSoundOnKey)))
      Tree().GetLog().Error("SoundManager: the preference \"SoundOn\" is not an integer; sound stays on");
    // Any integer other than 0 counts as on.
    soundOn = prefs.GetInt(kSoundOnKey, 1) != 0;
    CheckBackgroundMusic();
  }
  // The keeper outlives the scene, so its looping effects would ring on into the next one. The new
  // scene also brings its own music sources, which have to be given the current setting.
  Tree().OnSceneLoaded(Id(), [](const engine::SceneInfo&) {
    StopAllEffect();
    CheckBackgroundMusic();
  });
}

// ---------------------------------------------------------------- setting and music

void SoundManager::SoundOn() {
  soundOn = true;
  GlobalVariables::Prefs().SetInt(kSoundOnKey, 1);
  GlobalVariables::Prefs().Save();
  CheckBackgroundMusic();
}

void SoundManager::SoundOff() {
  soundOn = false;
  GlobalVariables::Prefs().SetInt(kSoundOnKey, 0);
  GlobalVariables::Prefs().Save();
  CheckBackgroundMusic();
}

void SoundManager::SoundSwitch() {
  if (soundOn)
    SoundOff();
  else
    SoundOn();
}

// Switches music by enabling or disabling the audio sources, leaving their clips in place. Without
// a keeper or a "Canvas" it does nothing; the callback set in Awake applies the setting again
// after the next scene load.
void SoundManager::CheckBackgroundMusic() {
  if (!instance_) return;
  engine::SceneObject* canvas = instance_->Tree().Find("Canvas");
  if (!canvas) return;
  SwitchSource(canvas, soundOn);
  for (engine::SceneObject* child : canvas->Children())
    if (child->Name() == "Panel") {
      SwitchSource(child, soundOn);
      break;
    }
}

// ---------------------------------------------------------------- by name

void SoundManager::SoundAction(const std::string& sound) {
  engine::Log& log = instance_ ? instance_->Tree().GetLog() : GlobalVariables::Log();
  // A click name fails the `use` test and goes on to the music table. "Click_Next" is not there
  // either, so it is reported as unknown.
  if (const sound::EffectInfo* info = EffectNamed(sound); info && info->use != sound::ActionUse::None) {
    Play(info->effect);
    return;
  }
  const sound::MusicTrack* track = MusicNamed(sound);
  if (!track) {
    Unknown(log, sound);
    return;
  }
  if (!instance_) {
    log.Error("SoundManager: no sound object is loaded; the music \"" + sound + "\" does not start");
    return;
  }
  engine::SceneTree& tree = instance_->Tree();
  engine::SceneObject* canvas = tree.Find("Canvas");
  auto* source = canvas ? canvas->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) {
    log.Error("SoundManager: no music source on \"Canvas\"; the music \"" + sound + "\" does not start");
    return;
  }
  auto clip = tree.GetAssets().Clip(track->clip);
  if (!clip) return;  // the asset cache has said which file is missing
  // The clip is replaced even while sound is off; PlayOnObject then does not start it.
  source->clip = std::move(clip);
  PlayOnObject(canvas);
}

void SoundManager::SoundStopAction(const std::string& sound) {
  // "Money" is PlayOnly, so stopping it by name is reported as unknown. Music names such as
  // "RockMusic" end the same way, because they are not in the effect table.
  if (const sound::EffectInfo* info = EffectNamed(sound); info && info->use == sound::ActionUse::PlayAndStop) {
    Stop(info->effect);
    return;
  }
  Unknown(instance_ ? instance_->Tree().GetLog() : GlobalVariables::Log(), sound);
}

void SoundManager::StopAllEffect() {
  StopBell();
  StopClock();
  StopPhone();
  StopCalling();
}

// ---------------------------------------------------------------- effects

engine::SceneObject* SoundManager::EffectObject(sound::Effect effect) {
  // Looks the object up by id on each call instead of holding a pointer, so callers must expect
  // nullptr.
  if (!instance_) return nullptr;
  const engine::ObjectId id = instance_->effects_[static_cast<std::size_t>(effect)];
  return id ? instance_->Tree().FindById(id) : nullptr;
}

void SoundManager::Play(sound::Effect effect) { PlayOnObject(EffectObject(effect)); }

void SoundManager::Stop(sound::Effect effect) { StopOnObject(EffectObject(effect)); }

void SoundManager::PlayOnObject(engine::SceneObject* childSource) {
  if (!childSource || !soundOn) return;
  if (auto* source = childSource->GetComponent<engine::AudioSource>()) source->Play();
}

void SoundManager::StopOnObject(engine::SceneObject* childSource) {
  if (!childSource) return;
  if (auto* source = childSource->GetComponent<engine::AudioSource>()) source->Stop();
}

}  // namespace game
