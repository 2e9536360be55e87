#include "services/sound.h"

#include "platform/storage/player_prefs.h"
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

// Asked for every painted cell: the stored answer is read again only after
// a preference changed, since a read can cost microseconds once the store
// holds large pictures' progress.
bool Sound::IsEnabled() {
  static uint64_t readAt = 0;
  static bool enabled = true;
  if (const uint64_t now = engine::PlayerPrefs::Generation(); now != readAt || now == 0) {
    enabled = CUtils::GetBool(kSoundEnabledKey, true);
    readAt = now;
  }
  return enabled;
}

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
