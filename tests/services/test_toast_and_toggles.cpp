/*
 * Tests the toast queue and the three settings switches on a real canvas, with input, preferences
 * and audio running headless. Switches are built by MakeToggle and clicked by Tap, which sends raw
 * mouse events through the engine instead of calling the handler. The effect is then read in three
 * places: the stored integer, the on and off faces, and the audio sources the switch controls.
 * Layout and component start both need frames, so a test runs the engine before its first tap.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/button_music_toggle.h"
#include "services/button_sound_toggle.h"
#include "services/button_vibration_toggle.h"
#include "services/music.h"
#include "services/sound.h"
#include "services/toast.h"
#include "support/data_scratch_folder.h"

using namespace engine;

namespace {

class UiServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the canvas is created, so that the canvas is laid out for this size and tap
    // positions fall inside it.
    Screen::SetSize(540, 960);
    PlayerPrefs::Use(store.get());
    AudioDevice::Open(true);
    eng.SetUiEvents(std::make_unique<EventSystem>());
    canvas = UiBuilder::CreateCanvas("canvas")->gameObject();
  }
  void TearDown() override {
    PlayerPrefs::Use(nullptr);
    AudioDevice::Close();
  }

  // Presses and releases at the centre of the target's screen rectangle, then runs three frames so
  // the click is delivered and its effects settle. The target must already be laid out, and
  // nothing may cover its centre.
  void Tap(GameObject* target) {
    const Vec2 at = target->GetComponent<RectTransform>()->screenRect().center();
    eng.input().Queue({.type = RawInputEvent::Type::MouseDown, .position = at});
    eng.input().Queue({.type = RawInputEvent::Type::MouseUp, .position = at});
    eng.RunFrames(3);
  }

  // A switch as the settings panel makes it: a button with on and off faces.
  template <class Toggle>
  Toggle* MakeToggle(const char* name, float y) {
    Button* button = UiBuilder::AddButton(canvas, name, UiLayout::Centered({200, 100}, {0, y}), "", Color::White(), {});
    Toggle* toggle = button->gameObject()->template AddComponent<Toggle>();
    // The faces are assigned after the component is added, so they must be in place before the
    // first frame, when it starts and picks which one to show.
    toggle->on = UiBuilder::Child(button->gameObject(), "on", UiLayout::Stretch())->gameObject();
    toggle->off = UiBuilder::Child(button->gameObject(), "off", UiLayout::Stretch())->gameObject();
    return toggle;
  }

  tests::ScratchFolder folder;
  std::unique_ptr<PrefStore> store = PrefStore::Open(folder / "prefs.sqlite");
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  GameObject* canvas = nullptr;
};

TEST_F(UiServices, TheToastShowsMessagesOneAtATime) {
  GameObject* object = UiBuilder::Child(canvas, "toast", UiLayout::Centered({800, 100}))->gameObject();
  std::vector<bool> showFlags;
  // Records each change of the flag in order, so the test can tell show, hide and show again apart
  // from a single lasting state.
  object->AddComponent<Animator>()->OnBool("show", [&](bool show) { showFlags.push_back(show); });
  RectTransform* background = UiBuilder::AddImage(object, "bg", UiLayout::Centered({100, 100}), Color::Black())
                                  ->gameObject()
                                  ->GetComponent<RectTransform>();
  Text* text = UiBuilder::AddText(object, "msg", UiLayout::Centered({780, 100}), "", TextStyle{.wrap = false});
  Toast* toast = object->AddComponent<Toast>();
  toast->backgroundTransform = background;
  toast->messageTransform = text->gameObject()->GetComponent<RectTransform>();
  EXPECT_FALSE(background->gameObject()->activeSelf());  // made hidden

  // The first message appears within the call itself, before any frame; the second has to wait in
  // the queue.
  toast->ShowMessage("first", 2);
  toast->ShowMessage("second message", 1);
  EXPECT_TRUE(toast->isShowing());
  EXPECT_EQ(text->text(), "first");
  EXPECT_TRUE(background->gameObject()->activeSelf());
  EXPECT_EQ(showFlags, std::vector<bool>{true});
  eng.RunFrames(2);
  // The background follows the text with 30 units to spare in total: a text 200 wide gets a
  // background of 230. The frames before this give the layout time to catch up.
  EXPECT_NEAR(background->rect().width, text->preferredWidth() + 30, 0.01);

  eng.RunFor(2.05);  // shown for its time: now hiding
  EXPECT_EQ(showFlags, (std::vector<bool>{true, false}));
  EXPECT_EQ(text->text(), "first");
  // The old text must stay while the toast hides. This point is just short of three seconds after
  // the first call, two shown and one hiding; the 0.1 s below crosses that mark.
  eng.RunFor(0.9);
  EXPECT_EQ(text->text(), "first");
  eng.RunFor(0.1);  // hidden for one second: the next one shows
  EXPECT_EQ(text->text(), "second message");
  EXPECT_EQ(showFlags, (std::vector<bool>{true, false, true}));
  eng.RunFrames(2);
  EXPECT_NEAR(background->rect().width, text->preferredWidth() + 30, 0.01);

  // Covers one second shown and one hidden, with a small margin. With the queue empty, the
  // background is switched off as well.
  eng.RunFor(2.1);
  EXPECT_FALSE(toast->isShowing());
  EXPECT_FALSE(background->gameObject()->activeSelf());
  EXPECT_EQ(toast->queued(), 0u);
}

TEST_F(UiServices, TheVibrationSwitchStartsOnAndStoresZeroAtItsFirstClick) {
  auto* toggle = MakeToggle<ButtonVibrationToggle>("vibration", 0);
  eng.RunFrame();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->on->activeSelf());
  EXPECT_FALSE(toggle->off->activeSelf());
  // Starting only reads the default and must not write it, so the key stays absent until the first
  // click.
  EXPECT_FALSE(PlayerPrefs::HasKey("vibration_enabled"));
  Tap(toggle->gameObject());
  // Falling back to -1 proves that the click really wrote a 0, since a missing key would not pass.
  EXPECT_EQ(PlayerPrefs::GetInt("vibration_enabled", -1), 0);
  EXPECT_TRUE(toggle->off->activeSelf());
  Tap(toggle->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("vibration_enabled", -1), 1);
}

TEST_F(UiServices, TheSoundSwitchStoresItsStateAndMutesWhatPlays) {
  GameObject* holder = GameObject::Create("holder");
  Sound* sound = holder->AddComponent<Sound>();
  sound->audioSource = GameObject::Create("fx", holder)->AddComponent<AudioSource>();
  sound->loopAudioSource = GameObject::Create("loop", holder)->AddComponent<AudioSource>();
  sound->loopAudioSource->clip = AudioClip::Load(Assets::Path("sounds/win.ogg"));
  sound->loopAudioSource->loop = true;
  auto* toggle = MakeToggle<ButtonSoundToggle>("sound", 200);
  eng.RunFrame();
  // Started only after the first frame, so the sound player has already applied the stored setting
  // to its sources.
  sound->loopAudioSource->Play();
  EXPECT_TRUE(toggle->isOn());

  Tap(toggle->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), 0);
  EXPECT_TRUE(sound->loopAudioSource->mute);
  EXPECT_TRUE(sound->audioSource->mute);
  Tap(toggle->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), 1);
  EXPECT_FALSE(sound->loopAudioSource->mute);
  // Still playing without a new Play call: switching sound off mutes the loop but never stops it.
  EXPECT_TRUE(sound->loopAudioSource->isPlaying());
}

TEST_F(UiServices, TheMusicSwitchStopsAndRestartsTheMusic) {
  GameObject* holder = GameObject::Create("holder");
  Music* music = holder->AddComponent<Music>();
  music->audioSource = GameObject::Create("music", holder)->AddComponent<AudioSource>();
  // Slot 0 is a null filler, so that MainMusic1 finds its clip at index 1.
  music->musicClips = {nullptr, AudioClip::Load(Assets::Path("music/MainMusic1.ogg"))};
  auto* toggle = MakeToggle<ButtonMusicToggle>("music", -200);
  music->Play(Music::Type::MainMusic1);
  // Longer than the half-second delay before a track starts; without it the switch would have
  // nothing to stop.
  eng.RunFor(0.6);
  ASSERT_TRUE(music->audioSource->isPlaying());

  Tap(toggle->gameObject());
  EXPECT_EQ(PlayerPrefs::GetInt("music_enabled", -1), 0);
  EXPECT_FALSE(music->audioSource->isPlaying());
  Tap(toggle->gameObject());
  // Switching back on waits through the same delay again, so the three frames of the tap are not
  // enough.
  eng.RunFor(0.6);
  EXPECT_TRUE(music->audioSource->isPlaying());
}

TEST_F(UiServices, SwitchesReadWhatAnEarlierRunStored) {
  // Stored before the switches are made, and with no sound or music player in the scene, so their
  // state can only come from the preferences.
  PlayerPrefs::SetInt("sound_enabled", 0);
  PlayerPrefs::SetInt("music_enabled", 2);  // anything but 1 reads as off
  auto* sound = MakeToggle<ButtonSoundToggle>("sound", 200);
  auto* music = MakeToggle<ButtonMusicToggle>("music", 0);
  eng.RunFrame();
  EXPECT_FALSE(sound->isOn());
  EXPECT_FALSE(music->isOn());
  EXPECT_TRUE(sound->off->activeSelf());
}

}  // namespace
