#pragma once
// Where audio sources send their sound. The headless backend plays nothing;
// the window backend mixes through the platform. No device means silence.

#include <cstdint>
#include <filesystem>

namespace engine {

class AudioOutput {
 public:
  using Voice = std::uint32_t;  // 0 = none
  virtual ~AudioOutput() = default;
  virtual Voice Play(const std::filesystem::path& clip, bool loop, float volume) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
};

class SilentAudioOutput final : public AudioOutput {
 public:
  Voice Play(const std::filesystem::path&, bool, float) override { return 0; }
  void Stop(Voice) override {}
  bool IsPlaying(Voice) const override { return false; }
  void SetVolume(Voice, float) override {}
};

}  // namespace engine
