#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/scene/component.h"

namespace engine {

class AudioClip;

// A sound channel on an object: its own clip, started by Play(), and any
// number of one-shots over it. `volume` and `mute` are plain fields read on
// every call and every frame (LateUpdate), so a change reaches the sounds that
// already play within the frame: muting silences them, unmuting restores them.
// Disabling or destroying the source stops everything it plays.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;  // what Play() plays
  bool loop = false;                // read when Play() starts the clip
  float volume = 1;                 // 0..1, scales the clip and every one-shot
  bool mute = false;

  // Starts `clip` from the beginning, replacing the previous Play(); one-shots go on.
  void Play();
  // Plays `oneShot` once at volume × volumeScale, over whatever plays already.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // Ends the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // The clip or a one-shot is sounding (a paused source is not playing).
  bool isPlaying() const;
  // Seconds into the clip; 0 when the clip is not playing.
  double time() const;

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    AudioDevice::VoiceId id;
    float scale;
  };

  bool CanPlay() const;
  float LevelFor(float scale) const;
  void ApplyLevels();
  void ForgetFinished();
  template <class Visit>
  void ForEachVoice(Visit visit) const {
    for (const Voice& voice : oneShots_) visit(voice);
    if (main_.id) visit(main_);
  }

  Voice main_{0, 1};
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  float appliedVolume_ = 1;
  bool appliedMute_ = false;
};

}  // namespace engine
