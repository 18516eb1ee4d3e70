/*
 * Plays clips through SDL_mixer and hands out voice numbers in place of channel numbers. Play
 * loads the clip, finds a channel and records the new voice in that channel's slot; Stop,
 * IsPlaying and SetVolume look the voice up there again. Without an audio device the object still
 * works, but Play answers 0 and the other calls find no voice to act on.
 */
#include "engine/sdl/MixerAudioOutput.h"

#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::sdl {
namespace {

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. NaN and infinity become silence, since
// clamp would pass NaN through.
int MixVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioOutput::MixerAudioOutput(Log* log) : log_(log) {
  std::string reason;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
  } else {
    // Kept apart from open_: the subsystem can start and the device still fail to open, and the
    // destructor must then undo only the first.
    audioStarted_ = true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
      open_ = true;
      // Sized by what the mixer really allocated, with one slot per channel; 0 marks a slot that
      // has had no voice or was stopped.
      channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    } else {
      reason = Mix_GetError();
    }
  }
  if (!open_ && log_) log_->Info("AUDIO: No audio device (" + reason + "), playing silence");
}

MixerAudioOutput::~MixerAudioOutput() {
  if (open_) {
    Mix_HaltChannel(-1);  // chunks must not be freed while a channel plays them
    clips_.clear();
    Mix_CloseAudio();
  }
  clips_.clear();
  if (audioStarted_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

Mix_Chunk* MixerAudioOutput::Clip(const std::filesystem::path& clip) {
  auto found = clips_.find(clip);
  if (found == clips_.end()) {
    // Read through the loader, so a clip of the content is opened beneath its
    // root. The stream is closed here, not by the mixer: on some unreadable
    // clips the mixer forgets to close what it was handed.
    ChunkHandle chunk;
    const auto bytes = ResourceLoader::ReadFile(clip);
    if (bytes && bytes.value().size() <= static_cast<std::size_t>(INT_MAX)) {
      if (SDL_RWops* file = SDL_RWFromConstMem(bytes.value().data(), static_cast<int>(bytes.value().size()))) {
        // The 0 leaves closing the stream to the next line. The bytes must stay alive until
        // loading ends, because the stream reads them in place.
        chunk.reset(Mix_LoadWAV_RW(file, 0));
        SDL_RWclose(file);
      }
    }
    if (!chunk && log_)
      log_->Error("AUDIO: [" + clip.string() + "] Failed to load clip: " + (bytes ? Mix_GetError() : bytes.error()));
    // A failed load is stored as null, so a broken clip is read and reported once, not on every
    // Play.
    found = clips_.emplace(clip, std::move(chunk)).first;
  }
  return found->second.get();
}

int MixerAudioOutput::ChannelOf(Voice voice) const {
  // Voice 0 must be refused before the search, or it would match the first unused slot.
  if (voice == 0) return -1;
  auto found = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return found == channelVoice_.end() ? -1 : static_cast<int>(found - channelVoice_.begin());
}

AudioOutput::Voice MixerAudioOutput::Play(const std::filesystem::path& clip, bool loop, float volume) {
  if (!open_) return 0;
  Mix_Chunk* chunk = Clip(clip);
  if (!chunk) return 0;
  // Channel -1 asks for any free channel; the last argument counts repeats, where -1 loops without
  // end and 0 plays once.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: a story scene may stack many effects, so grow.
    const int more = Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2);
    // The slots must grow with the channels, or the new channel would have no place to record its
    // voice.
    channelVoice_.resize(static_cast<std::size_t>(more), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0 || static_cast<std::size_t>(channel) >= channelVoice_.size()) {
    if (log_) log_->Warning("AUDIO: [" + clip.string() + "] No channel to play on: " + Mix_GetError());
    return 0;
  }
  Mix_Volume(channel, MixVolume(volume));
  const Voice voice = nextVoice_++;
  // 0 means no voice, so the counter skips it when it wraps round.
  if (nextVoice_ == 0) nextVoice_ = 1;
  // Replaces the voice that last used this channel. Its old number is then found nowhere, so
  // stopping a finished sound cannot cut off the new one.
  channelVoice_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

void MixerAudioOutput::Stop(Voice voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

bool MixerAudioOutput::IsPlaying(Voice voice) const {
  const int channel = ChannelOf(voice);
  // A clip that ends by itself leaves its voice in the slot, so the mixer has to be asked as well.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioOutput::SetVolume(Voice voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace engine::sdl
