#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

// The sound output: every sound that plays is a voice. With a sound card the
// voices play through SDL_mixer, one mixer channel each (long clips streamed
// as the mixer's music while that stream is free). Headless, or when the card
// cannot be opened, the device is silent but keeps the same state: each voice
// runs on the engine's unscaled clock, so it ends once its clip's length has
// passed, in virtual time too.
class AudioDevice {
 public:
  using VoiceId = uint64_t;  // 0 is never a voice
  enum class VoiceState { Finished, Playing, Paused };

  // What a voice is doing, for the log and for tests.
  struct VoiceInfo {
    VoiceId id = 0;
    const void* owner = nullptr;
    std::string clipName;
    float volume = 0;  // as the output applies it (read back from the mixer)
    bool loop = false;
    bool paused = false;
    bool onMixer = false;  // false: silent, timed on the clock
    bool streamed = false;
    double position = 0;  // seconds into the clip
  };

  // Headless uses the silent device (and points SDL at its dummy audio
  // driver); otherwise the sound card, falling back to silence with one log
  // line when it cannot be opened. Reopening ends every voice.
  static void Open(bool headless);
  // Ends every voice and releases the card.
  static void Close();
  static AudioDevice& Get();

  bool hasSoundCard() const { return mixerOpen_; }

  // `volume` is clamped to 0..1. `owner` only labels the voice. When nobody
  // opened the device yet, this opens it: headless exactly when the running
  // engine is (silent without an engine).
  VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, const void* owner);
  // Also forgets a voice that has finished by itself.
  void Stop(VoiceId id);
  void SetVolume(VoiceId id, float volume);
  void SetPaused(VoiceId id, bool paused);
  VoiceState State(VoiceId id) const;
  double Position(VoiceId id) const;
  // The voices that have not finished, oldest first.
  std::vector<VoiceInfo> Voices() const;
  // What one source (the owner given when the voices started) plays now.
  std::vector<VoiceInfo> VoicesOf(const void* owner) const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    const void* owner = nullptr;
    float volume = 0;
    bool loop = false;
    double startedAt = 0;  // clock seconds, moved on by pauses
    double pausedAt = -1;
    int channel = -1;
    bool streamed = false;
  };

  AudioDevice() = default;
  static AudioDevice& Instance();
  void OpenMixer();
  void CloseMixer();
  void EndAllVoices();
  void StartOnMixer(VoiceId id, Voice& voice);
  bool StreamOnMixer(VoiceId id, Voice& voice);
  bool PlayOnChannel(VoiceId id, Voice& voice);
  int FreeChannel();
  bool Finished(VoiceId id, const Voice& voice) const;
  double Elapsed(const Voice& voice) const;
  float AppliedVolume(const Voice& voice) const;
  void SweepFinished();

  bool opened_ = false;
  bool mixerOpen_ = false;
  uint64_t mixerSession_ = 0;  // new for every opening of the mixer
  VoiceId nextId_ = 1;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwner_;  // which voice a mixer channel plays now
  VoiceId streamOwner_ = 0;
};

}  // namespace engine
