#pragma once
// Plays an audio clip through the tree's audio output. Disabling the source
// stops it; with playOnAwake it starts whenever it is enabled.

#include <optional>

#include "engine/assets/Sprite.h"
#include "engine/render/AudioOutput.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::optional<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;

  // From the start; a disabled source or one without a clip logs and plays nothing.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // How often Play() started the clip (the headless backend plays silence).
  int PlayCount() const { return plays_; }

  void Describe(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  AudioOutput::Voice voice_ = 0;
  bool started_ = false;  // playing as far as this source knows
  int plays_ = 0;
};

}  // namespace engine
