/*
 * Drives the sound and music players on a silent audio device, with preferences in a scratch
 * folder and an engine on a virtual clock. The fixture hangs both players and their sources on one
 * holder object. Each test then calls a player or writes a preference, and most step the engine
 * before checking source state, device voices or stored values. Sound and music differ when
 * switched off: sound voices go on at volume zero, while music stops.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "services/music.h"
#include "services/sound.h"
#include "support/data_scratch_folder.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(const char* relative) { return AudioClip::Load(Assets::Path(relative)); }

// Sound and music players on the silent device, as the service holder sets them up.
class Players : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(store.get());
    AudioDevice::Open(true);
    GameObject* holder = GameObject::Create("holder");
    sound = holder->AddComponent<Sound>();
    sound->audioSource = GameObject::Create("fx", holder)->AddComponent<AudioSource>();
    sound->loopAudioSource = GameObject::Create("loop", holder)->AddComponent<AudioSource>();
    sound->loopAudioSource->loop = true;
    sound->buttonClips = {Clip("sounds/button_default.ogg")};
    sound->otherClips = {Clip("sounds/win.ogg")};
    music = holder->AddComponent<Music>();
    music->audioSource = GameObject::Create("music", holder)->AddComponent<AudioSource>();
    music->audioSource->loop = true;
    // The null fills slot 0 so that indices match the track numbers: the tests expect MainMusic1
    // to play musicClips[1] and MainMusic3 to play musicClips[3].
    music->musicClips = {nullptr, Clip("music/MainMusic1.ogg"), Clip("music/MainMusic2.ogg"),
                         Clip("music/MainMusic3.ogg")};
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a null
    // clip.
    ASSERT_TRUE(music->musicClips[1] && sound->otherClips[0]);
  }
  void TearDown() override {
    // PlayerPrefs was given a bare pointer to the store, which is destroyed with the fixture after
    // this method, so it has to let go here.
    PlayerPrefs::Use(nullptr);
    AudioDevice::Close();
  }

  // Output volumes of the voices a source plays now.
  std::vector<float> VolumesOf(const AudioSource* source) {
    // One entry per voice: the size counts the voices, and an empty result means the source plays
    // nothing.
    std::vector<float> volumes;
    for (const auto& v : AudioDevice::Get().VoicesOf(source)) volumes.push_back(v.volume);
    return volumes;
  }

  // Declaration order matters: the store opens a file inside the folder, so the folder is made
  // first and, members being destroyed in reverse, goes last.
  tests::ScratchFolder folder;
  std::unique_ptr<PrefStore> store = PrefStore::Open(folder / "prefs.sqlite");
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  Sound* sound = nullptr;
  Music* music = nullptr;
};

TEST_F(Players, SwitchingSoundOffMutesWhatAlreadyPlaysOnBothChannels) {
  eng.RunFrame();
  sound->Play(Sound::Others::Win, 0.5f);
  sound->loopAudioSource->clip = sound->otherClips[0];
  sound->loopAudioSource->Play();
  eng.RunFrame();
  EXPECT_FLOAT_EQ(sound->audioSource->volume, 0.5f);
  ASSERT_EQ(VolumesOf(sound->audioSource).size(), 1u);
  EXPECT_GT(VolumesOf(sound->audioSource)[0], 0);

  sound->SetEnabled(false);
  eng.RunFrame();
  EXPECT_FALSE(Sound::IsEnabled());
  // The fallback of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), 0);
  // The expected vector has one element of zero, not zero elements: the voice must still exist,
  // only silent.
  EXPECT_EQ(VolumesOf(sound->audioSource), std::vector<float>{0});
  EXPECT_EQ(VolumesOf(sound->loopAudioSource), std::vector<float>{0});

  sound->SetEnabled(true);
  eng.RunFrame();
  // Sound returns without another Play call, which works only because muting left the voice
  // running.
  EXPECT_GT(VolumesOf(sound->loopAudioSource).at(0), 0);
}

TEST_F(Players, AStoredOffSettingMutesTheChannelsAtStart) {
  // The setting is stored before the second player exists, so the mute can only come from what
  // that player reads at its start, not from a SetEnabled call.
  PlayerPrefs::SetInt("sound_enabled", 0);
  GameObject* other = GameObject::Create("other");
  Sound* late = other->AddComponent<Sound>();
  late->audioSource = GameObject::Create("fx", other)->AddComponent<AudioSource>();
  eng.RunFrame();
  EXPECT_TRUE(late->audioSource->mute);
  EXPECT_EQ(Sound::instance, late);  // the newest player registers itself
}

// The setting is asked for every painted cell and kept between changes; it
// must follow every change, however it reaches the store.
TEST_F(Players, TheSoundSettingFollowsEveryChangeToTheStore) {
  EXPECT_TRUE(Sound::IsEnabled()) << "on until switched off";
  sound->SetEnabled(false);
  EXPECT_FALSE(Sound::IsEnabled());
  PlayerPrefs::SetInt("sound_enabled", 1);
  EXPECT_TRUE(Sound::IsEnabled()) << "written straight to the store";
  PlayerPrefs::SetInt("sound_enabled", 0);
  EXPECT_FALSE(Sound::IsEnabled());
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(Sound::IsEnabled()) << "cleared: the default again";
  // This write bypasses PlayerPrefs, so a kept value that is refreshed only by PlayerPrefs::SetInt
  // would fail here.
  store->SetInt("sound_enabled", 0);
  EXPECT_FALSE(Sound::IsEnabled()) << "written to the store itself";

  // The new store has no entry and gives the default, while the first one still holds 0. A kept
  // value must therefore be dropped when the store is swapped, in both directions.
  const auto other = PrefStore::OpenInMemory();
  PlayerPrefs::Use(other.get());
  EXPECT_TRUE(Sound::IsEnabled()) << "another store installed";
  PlayerPrefs::Use(store.get());
  EXPECT_FALSE(Sound::IsEnabled()) << "and back";
}

TEST_F(Players, MusicStartsHalfASecondAfterTheCall) {
  music->Play(Music::Type::MainMusic1);
  // 0.45 s and then 0.55 s in total bracket the half second. The current type changes when the
  // track starts, not when Play is called.
  eng.RunFor(0.45);
  EXPECT_EQ(music->currentType, Music::Type::None);
  EXPECT_FALSE(music->audioSource->isPlaying());
  eng.RunFor(0.1);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic1);
  EXPECT_TRUE(music->audioSource->isPlaying());
  EXPECT_EQ(music->audioSource->clip, music->musicClips[1]);
  EXPECT_FLOAT_EQ(music->audioSource->volume, 1);
}

TEST_F(Players, PlayingTheTrackAlreadyPlayingChangesNothing) {
  music->Play(Music::Type::MainMusic2);
  eng.RunFor(1);
  // The track began at 0.5 s, so it stands near 0.5 s now. Had the second call restarted it at
  // once, it would reach at most 0.3 s below.
  const double position = music->audioSource->time();
  music->Play(Music::Type::MainMusic2);
  eng.RunFor(0.3);
  EXPECT_FLOAT_EQ(music->audioSource->volume, 1);
  EXPECT_GT(music->audioSource->time(), position);  // not restarted
  music->Play(Music::Type::None);
  // One second is twice the start delay, so a switch to None would have shown by now.
  eng.RunFor(1);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic2);
}

TEST_F(Players, DisabledMusicStillSwitchesTrackSilentlyAndStartsWhenEnabled) {
  music->SetEnabled(false, true);
  music->Play(Music::Type::MainMusic3);
  eng.RunFor(0.6);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic3);
  EXPECT_FALSE(music->audioSource->isPlaying());
  EXPECT_EQ(PlayerPrefs::GetInt("music_enabled", -1), 0);

  music->SetEnabled(true, true);
  // Enabling goes through the same half-second delay as Play, whereas disabling, further down,
  // stops the source with no frame in between.
  eng.RunFor(0.45);
  EXPECT_FALSE(music->audioSource->isPlaying());
  eng.RunFor(0.1);
  EXPECT_TRUE(music->audioSource->isPlaying());
  EXPECT_EQ(music->audioSource->clip, music->musicClips[3]);

  music->SetEnabled(false, true);
  EXPECT_FALSE(music->audioSource->isPlaying());
}

TEST_F(Players, ANewerChoiceReplacesASwitchStillFading) {
  music->Play(Music::Type::MainMusic1);
  // 0.2 s falls inside the half-second delay, so the first switch is still pending when the second
  // call comes. The full second after that would let a leftover first switch show itself.
  eng.RunFor(0.2);
  music->Play(Music::Type::MainMusic2);
  eng.RunFor(1);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic2);
  EXPECT_EQ(music->audioSource->clip, music->musicClips[2]);
}

}  // namespace
