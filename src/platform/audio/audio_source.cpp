/*
 * Turns a component's fields and calls into voices on the shared AudioDevice, which owns the
 * actual sounds; the source keeps only voice ids and scales. Starting a sound passes CanPlay,
 * lifts any pause and brings older voices to the current level first. LateUpdate then repeats the
 * level check and drops voices that have ended.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace engine {

void AudioSource::Play() {
  if (!CanPlay()) return;
  AudioDevice& device = AudioDevice::Get();
  // One flag covers the whole source, so a voice started while it stayed set would sound, yet a
  // later Pause() would return early and miss it.
  UnPause();
  device.Stop(main_.id);
  // Cleared before ApplyLevels so the stopped id is not visited; without a clip it stays 0, which
  // ForEachVoice skips.
  main_ = {0, 1};
  ApplyLevels();
  if (clip) main_.id = device.Start(clip, LevelFor(1), loop, this);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !CanPlay()) return;
  UnPause();
  ForgetFinished();
  ApplyLevels();
  const float scale = std::max(volumeScale, 0.f);
  // The scale is kept so later volume changes can be recomputed: volume 0.5 with scale 0.4 gives
  // 0.2.
  oneShots_.push_back({AudioDevice::Get().Start(std::move(oneShot), LevelFor(scale), false, this), scale});
}

void AudioSource::Stop() {
  AudioDevice& device = AudioDevice::Get();
  ForEachVoice([&device](const Voice& voice) { device.Stop(voice.id); });
  main_ = {0, 1};
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  ForEachVoice([](const Voice& voice) { AudioDevice::Get().SetPaused(voice.id, true); });
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  ForEachVoice([](const Voice& voice) { AudioDevice::Get().SetPaused(voice.id, false); });
}

bool AudioSource::isPlaying() const {
  const AudioDevice& device = AudioDevice::Get();
  bool playing = false;
  ForEachVoice(
      [&](const Voice& voice) { playing = playing || device.State(voice.id) == AudioDevice::VoiceState::Playing; });
  return playing;
}

double AudioSource::time() const { return AudioDevice::Get().Position(main_.id); }

void AudioSource::LateUpdate() {
  ApplyLevels();
  ForgetFinished();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("The sound source on " + gameObject()->name() + " is disabled and cannot play");
  return false;
}

float AudioSource::LevelFor(float scale) const { return mute ? 0 : std::clamp(volume, 0.f, 1.f) * scale; }

void AudioSource::ApplyLevels() {
  // Skips the device calls on frames where neither field changed.
  if (volume == appliedVolume_ && mute == appliedMute_) return;
  appliedVolume_ = volume;
  appliedMute_ = mute;
  ForEachVoice([this](const Voice& voice) { AudioDevice::Get().SetVolume(voice.id, LevelFor(voice.scale)); });
}

void AudioSource::ForgetFinished() {
  AudioDevice& device = AudioDevice::Get();
  auto finished = [&device](const Voice& voice) {
    if (device.State(voice.id) != AudioDevice::VoiceState::Finished) return false;
    device.Stop(voice.id);  // lets the device drop its record
    return true;
  };
  std::erase_if(oneShots_, finished);
  // Id 0 means no clip is playing, so the device is not asked about it.
  if (main_.id && finished(main_)) main_ = {0, 1};
}

}  // namespace engine
