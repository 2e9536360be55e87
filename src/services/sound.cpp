#include "services/sound.h"

#include "services/c_utils.h"
#include "services/saved_state.h"

namespace {
using saved_state::kSoundEnabledKey;

std::shared_ptr<engine::AudioClip> ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, int index) {
  return index >= 0 && index < static_cast<int>(clips.size()) ? clips[index] : nullptr;
}
}  // namespace

void Sound::Awake() { instance = this; }

void Sound::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Sound::Start() { ApplyMute(IsEnabled()); }

bool Sound::IsEnabled() { return CUtils::GetBool(kSoundEnabledKey, true); }

void Sound::SetEnabled(bool enabled) {
  CUtils::SetBool(kSoundEnabledKey, enabled);
  ApplyMute(enabled);
}

void Sound::ApplyMute(bool enabled) {
  if (audioSource) audioSource->mute = !enabled;
  if (loopAudioSource) loopAudioSource->mute = !enabled;
}

// Neither player checks the setting: a muted channel already plays silently.
void Sound::PlayButton(Button kind) {
  auto clip = ClipAt(buttonClips, static_cast<int>(kind));
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void Sound::Play(Others kind, float volume) {
  auto clip = ClipAt(otherClips, static_cast<int>(kind));
  if (!audioSource || !clip) return;
  audioSource->volume = volume;
  audioSource->PlayOneShot(clip);
}
