/*
 * Keeps the registered colliders and, on each Step, compares what the triggers touch now with the
 * previous step's contacts. Only pairs that are new are reported, to both objects, after all
 * contacts have been gathered.
 */
#include "platform/physics/physics_2d.h"

#include <algorithm>

#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"

namespace engine {

void Physics2D::Add(Collider2D* collider) { colliders_.push_back(collider); }

void Physics2D::Remove(Collider2D* collider) {
  std::erase(colliders_, collider);
  // Forgetting the trigger's contacts means that, once added again, it reports objects it still
  // overlaps as new.
  std::erase_if(contacts_, [collider](const Contact& c) { return c.first == collider; });
}

void Physics2D::Notify(GameObject* target, GameObject* other) {
  const auto& components = target->components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i]->isActiveAndEnabled()) components[i]->OnTriggerEnter2D(other);
  }
}

void Physics2D::Step() {
  std::vector<Collider2D*> triggers;
  for (Collider2D* c : colliders_) {
    if (c->isTrigger && !c->gameObject()->destroyPending()) triggers.push_back(c);
  }
  if (triggers.empty()) {
    contacts_.clear();
    return;
  }
  // Everything is gathered before anyone is told, so handlers that destroy
  // or move objects do not change what this step reports.
  std::vector<Contact> now;
  std::vector<std::pair<Collider2D*, GameObject*>> began;
  std::vector<GameObject*> touched;
  for (Collider2D* trigger : triggers) {
    touched.clear();
    for (Collider2D* other : colliders_) {
      if (other != trigger && !other->isTrigger) other->CollectTouching(*trigger, touched);
    }
    for (GameObject* object : touched) {
      if (object == trigger->gameObject()) continue;
      Contact contact{trigger, object};
      now.push_back(contact);
      // The binary search relies on contacts_ having been sorted at the end of the previous step.
      if (!std::binary_search(contacts_.begin(), contacts_.end(), contact)) began.emplace_back(trigger, object);
    }
  }
  std::sort(now.begin(), now.end());
  // Stored before any handler runs, so a Remove called from a handler erases from the new list.
  contacts_ = std::move(now);
  for (auto [trigger, object] : began) {
    GameObject* area = trigger->gameObject();
    // Checked again for each pair, since an earlier handler may have destroyed either object.
    if (area->destroyPending() || object->destroyPending()) continue;
    Notify(area, object);
    Notify(object, area);
  }
}

}  // namespace engine
