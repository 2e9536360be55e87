#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"

// The background music: one channel that fades out before it changes track.
class Music : public engine::Component {
 public:
  enum class Type { None = 0, MainMusic1 = 1, MainMusic2 = 2, MainMusic3 = 3 };

  static inline Music* instance = nullptr;

  engine::AudioSource* audioSource = nullptr;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;  // by Type
  Type currentType = Type::None;

  // Fades the channel out (0.2 every 0.1 s) and starts `track`, so from full
  // volume the new track begins 0.5 s later. Silent while music is off.
  void Play(Type track);

  static bool IsEnabled();
  void SetEnabled(bool enabled, bool updateMusic);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Switch(Type track);
  engine::RoutineHandle switching_;
};
