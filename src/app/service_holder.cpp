/*
 * Builds one "GameMaster" object carrying the game master, configuration, sound and music
 * components, and returns it. Each audio source gets a child object of its own, so effects,
 * looping effects and music play on separate channels. The clips are loaded here, with the tools'
 * sounds taken from ToolTable.
 */
#include "app/service_holder.h"

#include "app/tool_table.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "services/game_config.h"
#include "services/game_master.h"
#include "services/music.h"
#include "services/sound.h"

namespace {

std::shared_ptr<engine::AudioClip> Clip(std::string_view relative) {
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
  sound->loopAudioSource = GameObject::Create("LoopingEffects", holder)->AddComponent<AudioSource>();
  sound->loopAudioSource->loop = true;
  sound->buttonClips = {Clip("sounds/button_default.ogg")};
  sound->otherClips = {Clip("sounds/win.ogg")};
  // The tools' stamps' sounds, each at its kind.
  for (const ToolTable::Tool& tool : ToolTable::Tools()) {
    // The hint has no sound file and its `sound` stays at the default, Win; without this skip an
    // empty path would be loaded over that kind's entry.
    if (tool.soundFile.empty()) continue;
    const auto at = static_cast<size_t>(tool.sound);
    // The kind is the index, so the list grows to reach it: kind 2 in a list of one makes it three
    // long, with index 1 null until a tool fills it.
    if (sound->otherClips.size() <= at) sound->otherClips.resize(at + 1);
    sound->otherClips[at] = Clip(tool.soundFile);
  }

  Music* music = holder->AddComponent<Music>();
  music->audioSource = GameObject::Create("MusicChannel", holder)->AddComponent<AudioSource>();
  music->audioSource->loop = true;
  // Index 0 is deliberately null, so MainMusic1 to MainMusic3 sit at indexes 1 to 3.
  music->musicClips = {nullptr, Clip("music/MainMusic1.ogg"), Clip("music/MainMusic2.ogg"),
                       Clip("music/MainMusic3.ogg")};
  return holder;
}
