#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider2D;
class GameObject;

// Keeps the enabled colliders and, once per fixed step, reports the contacts
// that began between trigger areas and everything else.
class Physics2D {
 public:
  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  const std::vector<Collider2D*>& colliders() const { return colliders_; }

  void Step();

 private:
  using Contact = std::pair<const Collider2D*, const GameObject*>;
  static void Notify(GameObject* target, GameObject* other);

  std::vector<Collider2D*> colliders_;
  std::vector<Contact> contacts_;  // those seen in the previous step, sorted
};

}  // namespace engine
