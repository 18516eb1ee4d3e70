#pragma once
// Sound through the platform mixer. Clips are loaded on first use and kept.
// Each Play takes a mixer channel; its voice id stays valid until the channel
// is given to another voice, so a finished voice reads as not playing.
//
// Without an audio device this says so once in the log and plays silence:
// every call still works and Play answers 0.

#include "engine/render/AudioOutput.h"
#include "engine/sdl/SdlHandles.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Log;
}

namespace engine::sdl {

class MixerAudioOutput final : public AudioOutput {
 public:
  static constexpr int kChannels = 32;

  explicit MixerAudioOutput(Log* log = nullptr);
  ~MixerAudioOutput() override;
  MixerAudioOutput(const MixerAudioOutput&) = delete;
  MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

  Voice Play(const std::filesystem::path& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;

  bool Silent() const { return !open_; }

 private:
  int ChannelOf(Voice voice) const;  // -1 when the voice has no channel any more
  Mix_Chunk* Clip(const std::filesystem::path& clip);

  Log* log_;
  bool audioStarted_ = false;
  bool open_ = false;
  Voice nextVoice_ = 1;
  std::vector<Voice> channelVoice_;  // channel -> voice on it (0 = none)
  std::unordered_map<std::filesystem::path, ChunkHandle> clips_;  // null = failed to load
};

}  // namespace engine::sdl
