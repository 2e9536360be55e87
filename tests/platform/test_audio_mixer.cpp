/*
 * Plays sounds through the SDL_mixer side of AudioDevice, with SDL's dummy driver in place of a
 * sound card. The fixture builds the engine and loads the clips, then opens the device; the tests
 * drive AudioSource objects and read the resulting voices back through VoicesOf. Sounds on the
 * mixer end in real time, while those that fall back to silence end on the engine's virtual clock,
 * so the tests wait in two different ways. The last test opens a driver that does not exist and
 * needs no fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "test_audio_wav_writer.h"

namespace engine {
namespace {

// The SDL_mixer path, on SDL's dummy driver: the same calls a sound card gets.
class MixerAudioTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the engine exists by the time the device
  // opens. The driver name must be set before Open, because SDL reads it when audio starts.
  MixerAudioTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice::Open(false);
  }
  // The engine goes first, while the device is still open, so sources that are torn down with it
  // can still end their sounds there.
  ~MixerAudioTest() override {
    engine_.reset();
    AudioDevice::Close();
  }

  AudioSource* MakeSource(const char* name = "speaker") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }

  static std::vector<AudioDevice::VoiceInfo> VoicesOf(const AudioSource* source) {
    return AudioDevice::Get().VoicesOf(source);
  }

  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>(EngineOptions{.headless = true, .virtualClock = true});
  std::shared_ptr<AudioClip> click_ = AudioClip::Load(Assets::Path("sounds/button_default.ogg"));
  std::shared_ptr<AudioClip> win_ = AudioClip::Load(Assets::Path("sounds/win.ogg"));
  std::shared_ptr<AudioClip> music1_ = AudioClip::Load(Assets::Path("music/MainMusic1.ogg"));
  std::shared_ptr<AudioClip> music2_ = AudioClip::Load(Assets::Path("music/MainMusic2.ogg"));
};

TEST_F(MixerAudioTest, EffectsPlayOnChannelsAndMusicStreams) {
  ASSERT_TRUE(AudioDevice::Get().hasSoundCard());
  AudioSource* effects = MakeSource("effects");
  AudioSource* music = MakeSource("music");
  effects->PlayOneShot(click_);
  effects->PlayOneShot(win_, 0.5f);
  music->clip = music1_;
  music->loop = true;
  music->Play();
  engine_->RunFrame();

  // The voices come in the order they were started, so index 1 is the win clip at half volume.
  const auto effectVoices = VoicesOf(effects);
  ASSERT_EQ(effectVoices.size(), 2u);
  for (const auto& voice : effectVoices) {
    EXPECT_TRUE(voice.onMixer);
    EXPECT_FALSE(voice.streamed);
  }
  // SDL_mixer keeps volume in whole steps from 0 to 128, so a value read back may be one step off;
  // 0.5 is step 64.
  EXPECT_NEAR(effectVoices[1].volume, 0.5f, 1.0f / 128);  // read back from the mixer's channel
  const auto musicVoices = VoicesOf(music);
  ASSERT_EQ(musicVoices.size(), 1u);
  EXPECT_TRUE(musicVoices[0].streamed);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(MixerAudioTest, MuteReachesTheMixerAndUnmuteRestores) {
  AudioSource* source = MakeSource();
  source->volume = 0.75f;
  source->clip = music1_;
  source->loop = true;
  source->Play();
  source->PlayOneShot(win_);
  engine_->RunFrame();
  source->mute = true;
  engine_->RunFrame();
  // Silence is step 0 exactly, so no tolerance is needed here, unlike for 0.75 below.
  for (const auto& voice : VoicesOf(source)) EXPECT_EQ(voice.volume, 0) << voice.clipName;
  source->mute = false;
  engine_->RunFrame();
  for (const auto& voice : VoicesOf(source)) EXPECT_NEAR(voice.volume, 0.75f, 1.0f / 128) << voice.clipName;
}

TEST_F(MixerAudioTest, AShortClipEndsByItself) {
  AudioSource* source = MakeSource();
  source->PlayOneShot(click_);
  EXPECT_TRUE(source->isPlaying());
  // The dummy driver takes samples in real time; 60 ms of sound is gone well within the limit.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // No frame runs in this loop: the virtual clock does not move, so the end of the sound has to
  // come from the mixer.
  while (source->isPlaying() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudioTest, ASecondLongClipPlaysWholeWhileTheStreamIsTaken) {
  AudioSource* first = MakeSource("first");
  AudioSource* second = MakeSource("second");
  first->clip = music1_;
  second->clip = music2_;
  first->Play();
  second->Play();
  // SDL_mixer has one music stream, and the first source holds it. The second clip must then play
  // on an ordinary channel, and must not push the first one out.
  ASSERT_EQ(VoicesOf(second).size(), 1u);
  EXPECT_TRUE(VoicesOf(first)[0].streamed);
  EXPECT_TRUE(VoicesOf(second)[0].onMixer);
  EXPECT_FALSE(VoicesOf(second)[0].streamed);
  EXPECT_TRUE(first->isPlaying());
}

TEST_F(MixerAudioTest, MoreSoundsThanChannelsGetMoreChannels) {
  AudioSource* source = MakeSource();
  // The plays start back to back and each lasts 1.6 s, so they overlap. None may be dropped or
  // moved to the silent clock for want of a channel.
  for (int i = 0; i < 40; ++i) source->PlayOneShot(win_);
  const auto voices = VoicesOf(source);
  ASSERT_EQ(voices.size(), 40u);
  for (const auto& voice : voices) EXPECT_TRUE(voice.onMixer);
}

TEST_F(MixerAudioTest, AClipTheMixerCannotDecodePlaysSilentlyOnTheClock) {
  tests::ScratchFolder folder;
  // 0x1234 goes into the header as the format code. The length can still be worked out from the
  // other fields, so the clip loads, but the mixer cannot decode it.
  tests::WriteWav(folder / "odd_format.wav", 0.5, 22050, 0x1234);
  auto odd = AudioClip::Load(folder / "odd_format.wav");
  ASSERT_NE(odd, nullptr);
  AudioSource* source = MakeSource();
  tests::LogCapture log;
  source->PlayOneShot(odd);
  source->PlayOneShot(odd);
  EXPECT_EQ(log.lines().size(), 1u) << log.text();  // once per clip, not per play
  ASSERT_EQ(VoicesOf(source).size(), 2u);
  EXPECT_FALSE(VoicesOf(source)[0].onMixer);
  // The clip lasts 0.5 s: it still plays at 0.45 s and is over at 0.55 s. RunFor moves the virtual
  // clock, which times a voice that is not on the mixer.
  engine_->RunFor(0.45);
  EXPECT_TRUE(source->isPlaying());
  engine_->RunFor(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudioTest, ReopeningEndsEverySoundAndPlaysAgain) {
  AudioSource* source = MakeSource();
  source->clip = win_;
  source->loop = true;
  source->Play();
  // The clip loops, so it cannot have ended by itself: only the reopening explains the empty voice
  // list. The source and its clip stay usable.
  AudioDevice::Open(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioDevice::Get().Voices().empty());
  source->Play();  // decoded again for the new mixer
  ASSERT_EQ(VoicesOf(source).size(), 1u);
  EXPECT_TRUE(VoicesOf(source)[0].onMixer);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(AudioDeviceTest, ACardThatCannotOpenLeavesASilentDeviceAndOneLogLine) {
  Engine engine(EngineOptions{.headless = true, .virtualClock = true});
  setenv("SDL_AUDIODRIVER", "tessera-no-such-driver", 1);
  tests::LogCapture log;
  AudioDevice::Open(false);
  // Set back right after the attempt, so later tests in this process do not inherit the driver
  // that cannot open.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(AudioDevice::Get().hasSoundCard());
  EXPECT_EQ(log.lines().size(), 1u) << log.text();

  AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->PlayOneShot(AudioClip::Load(Assets::Path("sounds/toast_pop.ogg")));  // 0.11 s
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(0.15);
  EXPECT_FALSE(source->isPlaying());
  AudioDevice::Close();
}

}  // namespace
}  // namespace engine
