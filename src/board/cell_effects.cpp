/*
 * Places effect objects at cells and cleans up the touch effects. PlayTouch either throws one kept
 * particle system again or queues a plain object with an end time, which Expire removes. Attach
 * must come before any spawn, as it sets the board and the spawn point.
 */
#include "board/cell_effects.h"

#include "board/tab.h"
#include "platform/loop/time.h"
#include "platform/rendering/particle_system.h"
#include "platform/scene/game_object.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kTouchEffectSeconds = 1.0f;

}  // namespace

void CellEffects::Attach(GameObject* board) {
  board_ = board;
  spawnPoint_ = GameObject::Create("Spawn Point", board);
}

GameObject* CellEffects::SpawnAt(const Prefab& prefab, const Tab* tab) {
  if (!prefab) return nullptr;
  const Vec3 at = tab->position();
  const float rotation = board_->transform().rotation();
  // Effects throw their particles as they are made, so they are made where
  // they belong, then kept with the board.
  spawnPoint_->transform().SetPosition(at);
  spawnPoint_->transform().SetRotation(rotation);
  GameObject* copy = prefab(spawnPoint_);
  copy->SetParent(board_);
  // Set again after the change of parent, so the final pose does not rest on what SetParent keeps.
  copy->transform().SetPosition(at);
  copy->transform().SetRotation(rotation);
  return copy;
}

void CellEffects::PlayTouch(const Prefab& touchEffect, const Tab* tab) {
  if (touchPuff_) {
    touchPuff_->transform().SetPosition(tab->position());
    touchPuff_->Emit(touchPuffCount_);
    return;
  }
  GameObject* effect = SpawnAt(touchEffect, tab);
  if (!effect) return;
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
    // From here on the touchEffect argument is ignored until Clear. The first puff needs no Emit,
    // since making the object already threw it.
    touchPuff_ = particles;
    touchPuffCount_ = particles->particleCount();
    return;
  }
  effects_.push_back({effect, engine::Time::time() + kTouchEffectSeconds});
}

void CellEffects::Expire() {
  const double now = engine::Time::time();
  std::erase_if(effects_, [now](const Effect& effect) {
    if (effect.until > now) return false;
    GameObject::Destroy(effect.object);
    return true;
  });
}

void CellEffects::Clear() {
  for (const Effect& effect : effects_) GameObject::Destroy(effect.object);
  effects_.clear();
  if (touchPuff_) GameObject::Destroy(touchPuff_->gameObject());
  // Must be null again, or the next PlayTouch would move a destroyed object.
  touchPuff_ = nullptr;
}
