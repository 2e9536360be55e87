/*
 * Assembles the run's services on one GameMaster object: the master, the configuration filled from
 * the deployment settings, and the sound and music players. The audio sources sit on child
 * objects, one for each channel, and the clips are loaded while building.
 */
#include "app/service_holder.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "services/game_config.h"
#include "services/game_master.h"
#include "services/music.h"
#include "services/sound.h"

namespace {

std::shared_ptr<engine::AudioClip> Clip(const char* relative) {
  return engine::AudioClip::Load(engine::Assets::Path(relative));
}

}  // namespace

engine::GameObject* ServiceHolder::Build(const DeploymentConfig& config) {
  using engine::AudioSource;
  using engine::GameObject;
  GameObject* holder = GameObject::Create("GameMaster");
  holder->AddComponent<GameMaster>();
  config.ApplyTo(*holder->AddComponent<GameConfig>());

  Sound* sound = holder->AddComponent<Sound>();
  sound->audioSource = GameObject::Create("Effects", holder)->AddComponent<AudioSource>();
  // Looping effects have their own channel because the loop flag belongs to the source and would
  // otherwise repeat the one-shot effects as well.
  sound->loopAudioSource = GameObject::Create("LoopingEffects", holder)->AddComponent<AudioSource>();
  sound->loopAudioSource->loop = true;
  sound->buttonClips = {Clip("sounds/button_default.ogg")};
  sound->otherClips = {Clip("sounds/win.ogg"), Clip("sounds/brush.ogg"), Clip("sounds/bomb.ogg")};

  Music* music = holder->AddComponent<Music>();
  music->audioSource = GameObject::Create("MusicChannel", holder)->AddComponent<AudioSource>();
  music->audioSource->loop = true;
  // The null entry puts the first track at index 1, so code that walks this list must expect a
  // null.
  music->musicClips = {nullptr, Clip("music/MainMusic1.ogg"), Clip("music/MainMusic2.ogg"),
                       Clip("music/MainMusic3.ogg")};
  return holder;
}
