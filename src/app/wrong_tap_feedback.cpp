/*
 * Turns the board's wrong-mark callback, installed in Start, into a sound and a vibration that
 * share one minimum gap.
 */
#include "app/wrong_tap_feedback.h"

#include "board/side.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/storage/player_prefs.h"
#include "services/saved_state.h"
#include "services/sound.h"

void WrongTapFeedback::Start() {
  if (side) side->onMarkedWrong = [this] { Feedback(); };
}

void WrongTapFeedback::Feedback() {
  const double now = engine::Time::time();
  // A negative last_ means no feedback yet; a clock that has gone back below last_ lets feedback
  // through instead of muting it.
  if (last_ >= 0 && now - last_ < kGapSeconds && now >= last_) return;
  last_ = now;
  if (errorSound && Sound::IsEnabled()) errorSound->Play();
  // The board keeps its own pace between vibrations.
  if (side && engine::Input::isMobilePlatform() &&
      engine::PlayerPrefs::GetInt(saved_state::kVibrationEnabledKey, 1) == 1)
    side->VibrateOnFail();
}
