/*
 * Plays clips as numbered voices, on SDL's mixer when it is open and otherwise as silent records
 * timed by the clock. Start sweeps ended voices, records the new one, then tries the single music
 * stream for long clips and a channel for the rest. The owner tables map each channel and the
 * stream back to a voice id, with 0 for none. Stop, volume and state queries look up the id and
 * check that ownership, so a stale id does not affect a newer sound.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
constexpr int kMixFrequency = 44100;
constexpr int kMixChunkFrames = 1024;  // ~23 ms of latency

// Turns 0 to 1 into the mixer's whole steps up to 128: 0.5 becomes 64, and 1.7 is clamped to 128.
int MixerLevel(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// Silent voices and positions follow the game's unscaled clock: audio does not
// slow down with the time scale, and a virtual clock times it in tests.
double Now() { return Time::realtimeSinceStartup(); }

}  // namespace

AudioDevice& AudioDevice::Instance() {
  // Never destroyed: sources may still stop their voices while other statics go at exit.
  static AudioDevice* device = new AudioDevice();
  return *device;
}

void AudioDevice::Open(bool headless) {
  AudioDevice& device = Instance();
  // Reopening first ends every voice, so ids from before the call report Finished.
  device.CloseMixer();
  // Set before the mixer is tried, so a failed opening is not repeated at each Start; Close clears
  // it.
  device.opened_ = true;
  if (headless) {
    // Whatever else starts SDL's audio in a headless run must not reach a card.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return;
  }
  // Undoes the override of an earlier headless opening, which would keep the dummy driver in use.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  device.OpenMixer();
}

void AudioDevice::Close() {
  AudioDevice& device = Instance();
  device.CloseMixer();
  device.opened_ = false;
}

AudioDevice& AudioDevice::Get() { return Instance(); }

void AudioDevice::OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: the audio system did not start (") + SDL_GetError() + "); playing silently");
    return;
  }
  if (Mix_OpenAudio(kMixFrequency, MIX_DEFAULT_FORMAT, 2, kMixChunkFrames) != 0) {
    Log::Warning(std::string("No sound: the sound card could not be opened (") + Mix_GetError() +
                 "); playing silently");
    // Balances the successful init above, since CloseMixer does nothing to SDL while mixerOpen_ is
    // false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    Log::Warning(std::string("The mixer cannot decode OGG Vorbis (") + Mix_GetError() + "); OGG clips play silently");
  }
  // The table is sized by what the mixer really allocated, so a channel number is always a valid
  // index.
  channelOwner_.assign(Mix_AllocateChannels(kFirstChannels), 0);
  mixerOpen_ = true;
  // A new session number makes clips drop the forms they decoded for the previous mixer.
  ++mixerSession_;
}

void AudioDevice::CloseMixer() {
  // Comes before the early return so silent voices end too, and before the mixer closes so a clip
  // held only by its voice frees its decoded data while the mixer is open.
  EndAllVoices();
  if (!mixerOpen_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixerOpen_ = false;
  channelOwner_.clear();
}

void AudioDevice::EndAllVoices() {
  voices_.clear();
  std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
  streamOwner_ = 0;
}

AudioDevice::VoiceId AudioDevice::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                        const void* owner) {
  if (!clip) return 0;
  // The first sound opens the device if nobody has; without an engine it opens headless.
  if (!opened_) Open(!Engine::Exists() || Engine::Get().options().headless);
  // Releases the stream if its music has ended; otherwise streamOwner_ would stay set and the next
  // long clip could not stream.
  SweepFinished();
  // Ids must not be 0, which means no voice both in the return value and in the owner tables.
  const VoiceId id = nextId_++;
  Voice& voice = voices_[id];
  voice.clip = std::move(clip);
  voice.owner = owner;
  voice.volume = std::clamp(volume, 0.f, 1.f);
  voice.loop = loop;
  voice.startedAt = Now();
  if (mixerOpen_) StartOnMixer(id, voice);
  return id;
}

// A voice the mixer cannot take stays a silent one, so the game's timing
// does not depend on the sound card.
void AudioDevice::StartOnMixer(VoiceId id, Voice& voice) {
  const bool longClip = voice.clip->length() >= AudioClip::kStreamFromSeconds;
  // If a 12 second clip is streaming, a second one is decoded whole and goes to a channel, as does
  // a clip whose streaming fails.
  if (longClip && streamOwner_ == 0 && StreamOnMixer(id, voice)) return;
  PlayOnChannel(id, voice);
}

bool AudioDevice::StreamOnMixer(VoiceId id, Voice& voice) {
  Mix_Music* music = voice.clip->DecodedMusic(mixerSession_);
  if (!music) return false;
  Mix_VolumeMusic(MixerLevel(voice.volume));
  if (Mix_PlayMusic(music, voice.loop ? -1 : 0) != 0) return false;
  // Marked only after playback began, so a failed attempt leaves the voice free to try a channel.
  voice.streamed = true;
  streamOwner_ = id;
  return true;
}

bool AudioDevice::PlayOnChannel(VoiceId id, Voice& voice) {
  Mix_Chunk* chunk = voice.clip->DecodedChunk(mixerSession_);
  if (!chunk) return false;
  const int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("All " + std::to_string(kMaxChannels) + " sound channels are busy; " + voice.clip->name() +
                 " plays silently");
    return false;
  }
  // The level is set before the first sample so a muted sound never blips.
  Mix_Volume(channel, MixerLevel(voice.volume));
  if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
    Log::Warning("The mixer could not play " + voice.clip->name() + ": " + Mix_GetError());
    return false;
  }
  // Voice and table are linked only on success; a voice left without a channel is timed by the
  // clock.
  channelOwner_[channel] = id;
  voice.channel = channel;
  return true;
}

int AudioDevice::FreeChannel() {
  int channel = Mix_GroupAvailable(-1);
  const int count = static_cast<int>(channelOwner_.size());
  if (channel < 0 && count < kMaxChannels) {
    // Doubles the channels when all are busy, 16 to 32 and so on up to 256, and extends the table
    // with them; past that the result stays negative.
    channelOwner_.resize(Mix_AllocateChannels(std::min(count * 2, kMaxChannels)), 0);
    channel = Mix_GroupAvailable(-1);
  }
  return channel;
}

void AudioDevice::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  const Voice& voice = it->second;
  // The mixer may have given an ended voice's channel to a newer one, which must not be halted
  // here.
  if (voice.channel >= 0 && channelOwner_[voice.channel] == id) {
    Mix_HaltChannel(voice.channel);
    channelOwner_[voice.channel] = 0;
  }
  if (voice.streamed && streamOwner_ == id) {
    Mix_HaltMusic();
    streamOwner_ = 0;
  }
  voices_.erase(it);
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& voice = it->second;
  voice.volume = std::clamp(volume, 0.f, 1.f);
  if (voice.channel >= 0 && channelOwner_[voice.channel] == id) Mix_Volume(voice.channel, MixerLevel(voice.volume));
  if (voice.streamed && streamOwner_ == id) Mix_VolumeMusic(MixerLevel(voice.volume));
}

void AudioDevice::SetPaused(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end() || Finished(id, it->second)) return;
  Voice& voice = it->second;
  // pausedAt is negative while playing. A repeated request stops here, since pausing twice would
  // move pausedAt and count paused time as played.
  if (paused == (voice.pausedAt >= 0)) return;
  if (paused) {
    voice.pausedAt = Now();
  } else {
    // Shifts the start by the length of the pause: started at 10, paused at 13 and resumed at 20,
    // it becomes 17, so 3 seconds have elapsed as before.
    voice.startedAt += Now() - voice.pausedAt;
    voice.pausedAt = -1;
  }
  // The Finished check above has already shown that this voice still owns its channel or the
  // stream.
  if (voice.channel >= 0) paused ? Mix_Pause(voice.channel) : Mix_Resume(voice.channel);
  if (voice.streamed) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

double AudioDevice::Elapsed(const Voice& voice) const {
  return (voice.pausedAt >= 0 ? voice.pausedAt : Now()) - voice.startedAt;
}

bool AudioDevice::Finished(VoiceId id, const Voice& voice) const {
  // The mixer counts a paused channel as playing, so pausing does not finish a voice.
  if (voice.channel >= 0) return channelOwner_[voice.channel] != id || !Mix_Playing(voice.channel);
  if (voice.streamed) return streamOwner_ != id || !Mix_PlayingMusic();
  // A silent voice ends by the clock alone, and a looping one lasts until it is stopped.
  return !voice.loop && Elapsed(voice) >= voice.clip->length();
}

AudioDevice::VoiceState AudioDevice::State(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || Finished(id, it->second)) return VoiceState::Finished;
  return it->second.pausedAt >= 0 ? VoiceState::Paused : VoiceState::Playing;
}

double AudioDevice::Position(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || Finished(id, it->second)) return 0;
  const Voice& voice = it->second;
  const double length = voice.clip->length();
  const double elapsed = Elapsed(voice);
  // The position comes from the clock even for audible voices. A looping 3 second clip after 7.5
  // seconds is at 1.5; a single play is capped at its length, as the mixer may end slightly later
  // than the clock.
  return voice.loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

float AudioDevice::AppliedVolume(const Voice& voice) const {
  // Passing -1 asks for the level without changing it. The answer is in steps of 1/128, so 0.3
  // reads back as about 0.297.
  if (voice.channel >= 0) return static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
  if (voice.streamed) return static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME;
  return voice.volume;
}

std::vector<AudioDevice::VoiceInfo> AudioDevice::VoicesOf(const void* owner) const {
  std::vector<VoiceInfo> mine = Voices();
  std::erase_if(mine, [owner](const VoiceInfo& v) { return v.owner != owner; });
  return mine;
}

std::vector<AudioDevice::VoiceInfo> AudioDevice::Voices() const {
  std::vector<VoiceInfo> out;
  for (const auto& [id, voice] : voices_) {
    // Ended voices stay in the map until the next Start sweeps them, so they are left out here.
    if (Finished(id, voice)) continue;
    out.push_back({.id = id,
                   .owner = voice.owner,
                   .clipName = voice.clip->name(),
                   .volume = AppliedVolume(voice),
                   .loop = voice.loop,
                   .paused = voice.pausedAt >= 0,
                   .onMixer = voice.channel >= 0 || voice.streamed,
                   .streamed = voice.streamed,
                   .position = Position(id)});
  }
  // Ids grow with each Start, so this lists voices in starting order.
  std::sort(out.begin(), out.end(), [](const VoiceInfo& a, const VoiceInfo& b) { return a.id < b.id; });
  return out;
}

void AudioDevice::SweepFinished() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!Finished(it->first, it->second)) {
      ++it;
      continue;
    }
    // The entry is cleared only if it still names this voice, so a newer owner keeps its channel.
    if (it->second.channel >= 0 && channelOwner_[it->second.channel] == it->first)
      channelOwner_[it->second.channel] = 0;
    if (it->second.streamed && streamOwner_ == it->first) streamOwner_ = 0;
    it = voices_.erase(it);
  }
}

}  // namespace engine
