/*
 * Ties each source to at most one voice of the tree's audio output. Play stops the previous voice
 * before starting the next, so a source never overlaps itself. Voice 0 means none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneTree.h"

namespace engine {

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Tree().GetLog().Warning("AUDIO: \"" + Object().Path() + "\": cannot play a disabled audio source");
    return;
  }
  if (!clip) {
    Tree().GetLog().Warning("AUDIO: \"" + Object().Path() + "\": no clip to play");
    return;
  }
  // Comes after the checks, so a refused call leaves a running voice alone.
  Stop();
  voice_ = Tree().Audio().Play(clip->file, loop, volume);
  started_ = true;
  ++plays_;
}

void AudioSource::Stop() {
  if (voice_) Tree().Audio().Stop(voice_);
  voice_ = 0;
  started_ = false;
}

bool AudioSource::IsPlaying() const { return voice_ ? Tree().Audio().IsPlaying(voice_) : false; }

void AudioSource::OnEnable() {
  // Testing the clip here avoids Play's warning.
  if (playOnAwake && clip) Play();
}

void AudioSource::Describe(FieldVisitor& f) {
  f.Field("clip", clip);
  f.Field("loop", loop);
  f.Field("playOnAwake", playOnAwake);
  f.Field("volume", volume);
}

}  // namespace engine
