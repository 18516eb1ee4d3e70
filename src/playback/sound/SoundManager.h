#pragma once
// The game's sound keeper: the sound effects on the children of its object,
// the on/off setting (preference "SoundOn", 1 or 0, on when missing) and the
// scenes' music sources ("Canvas", and "Canvas/Panel" when it has one).
// Everything is static, so any code asks for a sound by name without a
// reference. One keeper lives for the whole run: it survives scene loads and
// later copies destroy themselves.

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "playback/sound/SoundEffects.h"

namespace engine {
class SceneObject;
}

namespace game {

class SoundManager : public engine::ComponentOf<SoundManager> {
 public:
  static inline bool soundOn = true;

  // Plays an effect or starts a music track by its action name.
  static void SoundAction(const std::string& sound);
  // Stops an effect by its action name.
  static void SoundStopAction(const std::string& sound);
  // Stops the looping effects: bell, clock, phone and call.
  static void StopAllEffect();
  static void SoundOn();
  static void SoundOff();
  static void SoundSwitch();
  static void CheckBackgroundMusic();

  static void Play(sound::Effect effect);
  static void Stop(sound::Effect effect);
#define SG_EFFECT_OPERATIONS(field, child, use)            \
  static void Play##field() { Play(sound::Effect::field); } \
  static void Stop##field() { Stop(sound::Effect::field); }
  SG_SOUND_EFFECTS(SG_EFFECT_OPERATIONS)
#undef SG_EFFECT_OPERATIONS

  // Plays the object's audio source from its start, when it has one and sound is on.
  static void PlayOnObject(engine::SceneObject* childSource);
  // Stops the object's audio source, when it has one (also while sound is off).
  static void StopOnObject(engine::SceneObject* childSource);
  // The object of an effect in the live keeper, or nullptr.
  static engine::SceneObject* EffectObject(sound::Effect effect);

  // For buttons and scene data, which call members by name.
  void SwitchFromButton() { SoundSwitch(); }
  void OnFromButton() { SoundOn(); }
  void OffFromButton() { SoundOff(); }
  void ActionFromData(const std::string& sound) { SoundAction(sound); }
  void StopActionFromData(const std::string& sound) { SoundStopAction(sound); }
  void StopAllFromData() { StopAllEffect(); }

  SoundManager() = default;
  SoundManager(const SoundManager& other) : ComponentOf(other) {}
  ~SoundManager() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline SoundManager* instance_ = nullptr;
  std::array<engine::ObjectId, sound::kEffectCount> effects_{};
};

}  // namespace game
