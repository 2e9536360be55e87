/*
 * Runs the one music channel and its saved on/off setting. Play replaces a running Switch with a
 * new one, which fades the old track, records the new one and starts it only if music is on. A
 * track chosen while music is off is thus remembered, and SetEnabled can start it later.
 */
#include "services/music.h"

#include "services/c_utils.h"
#include "services/saved_state.h"

using saved_state::kMusicEnabledKey;

void Music::Awake() { instance = this; }

void Music::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool Music::IsEnabled() { return CUtils::GetBool(kMusicEnabledKey, true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
  CUtils::SetBool(kMusicEnabledKey, enabled);
  if (!updateMusic) return;
  if (enabled)
    Play(currentType);
  else if (audioSource)
    audioSource->Stop();
}

void Music::Play(Type track) {
  if (track == Type::None || !audioSource) return;
  if (track == currentType && audioSource->isPlaying()) return;
  // A newer choice replaces a switch still fading.
  StopRoutine(switching_);
  switching_ = StartRoutine(Switch(track));
}

engine::Routine Music::Switch(Type track) {
  // From 1 the volume falls to 0.8, 0.6, 0.4, 0.2 and about 0: five steps of 0.1 s.
  while (audioSource->volume >= 0.1f) {
    audioSource->volume -= 0.2f;
    co_await engine::Seconds(0.1);
  }
  audioSource->Stop();
  currentType = track;
  const auto index = static_cast<size_t>(track);
  audioSource->clip = index < musicClips.size() ? musicClips[index] : nullptr;
  if (IsEnabled() && audioSource->clip) audioSource->Play();
  audioSource->volume = 1;
}
