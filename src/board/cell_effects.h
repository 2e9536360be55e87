#pragma once
#include <functional>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class Tab;

// What the board throws at a cell: copies of a prefab (the touch effect,
// the tools' stamps) made where the cell is and kept with the board, and
// the touch effect on a painted cell, whose particles are made once.
class CellEffects {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  // Makes the point effects are made at, under the board.
  void Attach(engine::GameObject* board);
  // A copy of prefab at the cell, kept with the board; null without a prefab.
  engine::GameObject* SpawnAt(const Prefab& prefab, const Tab* tab);
  // The touch effect at a painted cell. A prefab carrying particles is made
  // once and then moved and thrown again (its particles live in the world,
  // so earlier puffs play on): no object is made per painted cell.
  void PlayTouch(const Prefab& touchEffect, const Tab* tab);
  // Removes the touch effects whose time is up; each frame.
  void Expire();
  // Removes every touch effect: the picture is torn down.
  void Clear();

 private:
  struct Effect {
    engine::GameObject* object;
    double until;
  };

  engine::GameObject* board_ = nullptr;
  engine::GameObject* spawnPoint_ = nullptr;
  std::vector<Effect> effects_;
  engine::ParticleSystem* touchPuff_ = nullptr;  // the kept touch effect, with its object a child of the board
  int touchPuffCount_ = 0;                       // the particles a puff throws
};
