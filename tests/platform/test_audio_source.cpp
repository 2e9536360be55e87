/*
 * Checks how AudioSource behaves on the silent device, where sounds are timed by the engine's
 * virtual clock and the results do not depend on real time. Each test starts sounds, moves the
 * clock with RunFor or RunFrame, and then looks at the source or at the device's list of voices. A
 * source has one clip voice, started by Play, and any number of one-shots that overlap it. The
 * fixture opens the device after building the engine and closes it after the engine is gone.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "support/data_log_capture.h"

namespace engine {
namespace {

// The tolerance for playing positions: the clock moves in whole frames, so a time may be off by up
// to one of them.
constexpr double kFrame = 1.0 / 60;

// The silent device on the virtual clock: what a headless run hears.
class SilentAudioTest : public ::testing::Test {
 protected:
  SilentAudioTest() { AudioDevice::Open(true); }
  ~SilentAudioTest() override {
    engine_.reset();  // the sources stop their sounds first
    AudioDevice::Close();
  }

  AudioSource* MakeSource(const char* name = "speaker") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }

  static std::vector<AudioDevice::VoiceInfo> VoicesOf(const AudioSource* source) {
    return AudioDevice::Get().VoicesOf(source);
  }

  // Keeps the order in which the voices started, so tests can tell the clip and the one-shots
  // apart by index.
  static std::vector<float> VolumesOf(const AudioSource* source) {
    std::vector<float> volumes;
    for (auto& voice : VoicesOf(source)) volumes.push_back(voice.volume);
    return volumes;
  }

  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>(EngineOptions{.headless = true, .virtualClock = true});
  std::shared_ptr<AudioClip> win_ = AudioClip::Load(Assets::Path("sounds/win.ogg"));  // 1.6 s
  std::shared_ptr<AudioClip> click_ = AudioClip::Load(Assets::Path("sounds/button_default.ogg"));
};

TEST_F(SilentAudioTest, ClipPlaysForItsLengthOnTheGameClock) {
  ASSERT_FALSE(AudioDevice::Get().hasSoundCard());
  AudioSource* source = MakeSource();
  source->clip = win_;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine_->RunFor(1.0);
  EXPECT_NEAR(source->time(), 1.0, kFrame);
  // 1.55 s in all, just short of the clip's 1.6 s; the next step reaches 1.65 s and passes the
  // end.
  engine_->RunFor(0.55);
  EXPECT_TRUE(source->isPlaying());
  engine_->RunFor(0.1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_TRUE(VoicesOf(source).empty());
}

TEST_F(SilentAudioTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
  AudioSource* source = MakeSource();
  source->clip = win_;
  source->loop = true;
  source->Play();
  engine_->RunFor(5.0);
  EXPECT_TRUE(source->isPlaying());
  // Three whole rounds take 4.8 s, so after 5 s the fourth is at about 0.2 s.
  EXPECT_NEAR(source->time(), 5.0 - 3 * 1.6, kFrame);
}

TEST_F(SilentAudioTest, PlayRestartsTheClipButLeavesOneShotsPlaying) {
  AudioSource* source = MakeSource();
  source->clip = win_;
  source->Play();
  source->PlayOneShot(win_);
  engine_->RunFor(1.0);
  source->Play();
  EXPECT_NEAR(source->time(), 0, 1e-9);
  // Two voices and not three: the second Play replaced the clip's own voice and left the one-shot
  // alone.
  ASSERT_EQ(VoicesOf(source).size(), 2u);
  engine_->RunFor(0.7);  // the one-shot ends at 1.6 s, the restarted clip plays on
  EXPECT_EQ(VoicesOf(source).size(), 1u);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SilentAudioTest, OneShotsOverlapAndEachEndsOnItsOwn) {
  AudioSource* source = MakeSource();
  source->PlayOneShot(win_);
  engine_->RunFor(1.0);
  source->PlayOneShot(win_);
  source->PlayOneShot(click_);
  EXPECT_EQ(VoicesOf(source).size(), 3u);
  // Now at 1.3 s. The click started at 1.0 s and lasts 0.06 s, while both win clips are still
  // sounding.
  engine_->RunFor(0.3);
  EXPECT_EQ(VoicesOf(source).size(), 2u);  // the click is over
  engine_->RunFor(0.4);
  EXPECT_EQ(VoicesOf(source).size(), 1u);  // so is the first fanfare
  EXPECT_TRUE(source->isPlaying());
  // Reaches 2.7 s, past the second win clip, which started at 1.0 s and ends at 2.6 s.
  engine_->RunFor(1.0);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, MuteSilencesWhatAlreadyPlaysAndUnmuteRestoresIt) {
  AudioSource* source = MakeSource();
  source->volume = 0.8f;
  source->clip = win_;
  source->loop = true;
  source->Play();
  source->PlayOneShot(win_, 0.5f);
  engine_->RunFrame();
  source->mute = true;
  engine_->RunFrame();
  EXPECT_EQ(VolumesOf(source), (std::vector<float>{0, 0}));
  EXPECT_TRUE(source->isPlaying());  // muted sounds go on, silently
  source->PlayOneShot(click_);       // silent from its first sample
  EXPECT_EQ(VolumesOf(source).back(), 0);
  source->mute = false;
  // A single frame is enough for unmuting and must not become much longer: the click lasts 0.06 s
  // and has to be among the three voices below.
  engine_->RunFrame();
  const auto volumes = VolumesOf(source);
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_FLOAT_EQ(volumes[0], 0.8f);  // the clip
  // The source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(volumes[1], 0.4f);  // the one-shot at half
  EXPECT_FLOAT_EQ(volumes[2], 0.8f);
}

TEST_F(SilentAudioTest, VolumeBelongsToItsSourceAndScalesItsOneShots) {
  AudioSource* quiet = MakeSource("quiet");
  AudioSource* loud = MakeSource("loud");
  quiet->volume = 0.3f;
  quiet->PlayOneShot(win_);
  loud->PlayOneShot(win_);
  engine_->RunFrame();
  quiet->volume = 0.5f;  // as the sound player sets it before a one-shot
  quiet->PlayOneShot(win_, 0.5f);
  // No frame has run since the volume changed, yet the older one-shot already reads 0.5 and not
  // 0.3. The new one has 0.5 * 0.5 = 0.25.
  EXPECT_EQ(VolumesOf(quiet), (std::vector<float>{0.5f, 0.25f}));
  EXPECT_EQ(VolumesOf(loud), (std::vector<float>{1}));
  // A fade that steps below zero is silence, not a fault.
  quiet->volume = -0.1f;
  engine_->RunFrame();
  EXPECT_EQ(VolumesOf(quiet), (std::vector<float>{0, 0}));
}

TEST_F(SilentAudioTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
  AudioSource* source = MakeSource();
  source->clip = win_;
  source->Play();
  engine_->RunFor(0.5);
  source->Pause();
  // Longer than the 1.1 s that were left, so a pause that let the clock run on would lose the
  // sound.
  engine_->RunFor(2.0);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, kFrame);
  source->UnPause();
  // 0.5 s before the pause and 1.0 s after it make 1.5 s, so the clip still plays; 0.2 s more
  // takes it past 1.6 s.
  engine_->RunFor(1.0);
  EXPECT_TRUE(source->isPlaying());
  engine_->RunFor(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, StoppingDisablingOrDestroyingEndsEverySound) {
  AudioSource* stopped = MakeSource("stopped");
  AudioSource* hidden = MakeSource("hidden");
  AudioSource* destroyed = MakeSource("destroyed");
  // Each source gets a looping clip and a one-shot, because each way of ending must stop both
  // kinds.
  for (AudioSource* source : {stopped, hidden, destroyed}) {
    source->clip = win_;
    source->loop = true;
    source->Play();
    source->PlayOneShot(win_);
  }
  stopped->Stop();
  hidden->gameObject()->SetActive(false);
  GameObject::Destroy(destroyed->gameObject());
  // One frame is far shorter than the clips, so an empty voice list cannot come from sounds that
  // ran out.
  engine_->RunFrame();
  EXPECT_TRUE(AudioDevice::Get().Voices().empty());
  EXPECT_FALSE(stopped->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
}

TEST_F(SilentAudioTest, TheFirstSoundOpensTheDeviceAsTheEngineRuns) {
  // Undoes the fixture's Open, so that Play finds no open device and one has to be opened on
  // demand.
  AudioDevice::Close();
  AudioSource* source = MakeSource();
  source->clip = click_;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(AudioDevice::Get().hasSoundCard());  // the engine is headless
}

TEST_F(SilentAudioTest, AnInactiveSourceRefusesToPlayWithALogLine) {
  AudioSource* source = MakeSource();
  source->gameObject()->SetActive(false);
  source->clip = win_;
  // Capturing starts after the source is switched off, so the one line counted is from Play.
  tests::LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
