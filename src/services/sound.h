#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"

// The sound effects: a one-shot channel and a looping channel, muted
// together when the player switches sound off.
class Sound : public engine::Component {
 public:
  enum class Button { Default = 0 };
  enum class Others { Win = 0, Brush = 1, Bomb = 2 };

  static inline Sound* instance = nullptr;

  engine::AudioSource* audioSource = nullptr;
  engine::AudioSource* loopAudioSource = nullptr;
  std::vector<std::shared_ptr<engine::AudioClip>> buttonClips;  // by Button
  std::vector<std::shared_ptr<engine::AudioClip>> otherClips;   // by Others

  void PlayButton(Button kind);
  // The default button sound, when the sound player exists.
  static void PlayDefaultButton() {
    if (instance) instance->PlayButton(Button::Default);
  }
  void Play(Others kind, float volume);

  static bool IsEnabled();
  void SetEnabled(bool enabled);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyMute(bool enabled);
};
