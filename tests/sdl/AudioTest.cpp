/*
 * Checks the mixer-backed audio output against a short WAV file that the fixture writes into a
 * scratch directory for each test. Play hands out a voice number, which the other calls take, and
 * 0 stands for nothing playing. The output reports through the fixture's log, so the tests read
 * the memory sink to see what was said and how often. Where no device opens, the output turns
 * silent, and tests that need real voices return early or skip.
 */
#include "engine/log/Log.h"
#include "engine/sdl/MixerAudioOutput.h"
#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace engine::sdl {
namespace {

// One second of 16-bit mono silence at 22050 Hz.
void WriteWav(const std::filesystem::path& file) {
  const std::uint32_t rate = 22050, samples = rate, dataBytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size counts everything after itself: 4 bytes for WAVE, 24 for the format chunk and 8
  // for the data header make 36, plus 44,100 bytes of samples.
  out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVE", 4);
  // A 16-byte format chunk: PCM, one channel, the rate, 44,100 bytes a second, 2 bytes a sample
  // frame, 16 bits a sample.
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  out.write("data", 4); u32(dataBytes);
  const std::string zeros(dataBytes, '\0');
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.AddSink(sink);
    clip = scratch.path() / "beep.wav";
    WriteWav(clip);
  }

  testing::ScratchDir scratch;
  std::filesystem::path clip;
  std::shared_ptr<MemoryLogSink> sink = std::make_shared<MemoryLogSink>();
  Log log;
};

TEST_F(AudioTest, PlaysStopsAndForgetsVoicesOnTheDummyDevice) {
  MixerAudioOutput audio(&log);
  if (audio.Silent()) {
    // Some SDL builds cannot open even the dummy device: silence is the contract then.
    EXPECT_TRUE(sink->Contains(LogLevel::Info, "playing silence"));
    EXPECT_EQ(audio.Play(clip, false, 1), 0u);
    return;
  }
  const auto music = audio.Play(clip, true, 0.5f);
  const auto effect = audio.Play(clip, false, 2.0f);  // volume clamped, not refused
  ASSERT_NE(music, 0u);
  ASSERT_NE(effect, 0u);
  EXPECT_NE(music, effect);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(effect));
  // A volume that is not a number must not upset the voice, which is stopped normally next.
  audio.SetVolume(music, std::numeric_limits<float>::quiet_NaN());
  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(effect));
  audio.Stop(music);  // twice is harmless
  audio.Stop(0);
  EXPECT_FALSE(audio.IsPlaying(0));
}

TEST_F(AudioTest, ManyVoicesAtOnceGrowTheChannels) {
  MixerAudioOutput audio(&log);
  if (audio.Silent()) GTEST_SKIP() << "no audio device";
  std::vector<AudioOutput::Voice> voices;
  // Looped, so no voice can run out before the checks below.
  for (int i = 0; i < MixerAudioOutput::kChannels + 5; ++i) voices.push_back(audio.Play(clip, true, 1));
  for (auto v : voices) EXPECT_TRUE(audio.IsPlaying(v));
}

TEST_F(AudioTest, BadClipsAreReportedOnceAndPlayNothing) {
  MixerAudioOutput audio(&log);
  if (audio.Silent()) GTEST_SKIP() << "no audio device";
  const auto broken = scratch.path() / "broken.wav";
  std::ofstream(broken) << "not a wav";
  for (const auto& file : {scratch.path() / "missing.wav", broken}) {
    EXPECT_EQ(audio.Play(file, false, 1), 0u);
    EXPECT_EQ(audio.Play(file, false, 1), 0u);
  }
  // Four plays, two lines: each bad file is reported on its first play only.
  EXPECT_EQ(sink->Lines().size(), 2u);
}

TEST_F(AudioTest, NoDeviceMeansSilenceNotFailure) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    MixerAudioOutput audio(&log);
    EXPECT_TRUE(audio.Silent());
    EXPECT_TRUE(sink->Contains(LogLevel::Info, "AUDIO: No audio device"));
    EXPECT_EQ(sink->Lines().size(), 1u);
    const auto voice = audio.Play(clip, true, 1);
    EXPECT_EQ(voice, 0u);
    EXPECT_FALSE(audio.IsPlaying(voice));
    audio.SetVolume(voice, 0.5f);
    audio.Stop(voice);
  }
  // The variable belongs to the whole process, so later tests would inherit it; one that was unset
  // must be unset again, not left empty.
  if (before) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::sdl
