/*
 * Maintains the tree of scene objects, in which each parent owns its children through unique_ptr
 * and the engine owns the roots. Moving an object detaches that owning pointer and hands it to the
 * new parent or back to the engine. The effective active state is cached per object and pushed
 * down the tree on each change, and this push is what runs the components' enable and disable
 * hooks. Destruction has two stages: hooks run over the whole subtree while it is still intact,
 * and only then is memory released.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/loop/engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children go first so that every component sees its parents still alive.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    // The new object has no components yet, so the state can be copied without running hooks.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    Engine::Get().AddRoot(std::move(object));
  }
  return raw;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // The whole subtree is marked at once, so a later Destroy of a child returns early and is not
  // queued a second time.
  object->MarkDestroyPending();
  Engine::Get().QueueDestroy(object);
}

void GameObject::MarkDestroyPending() {
  destroyPending_ = true;
  for (auto& child : children_) child->MarkDestroyPending();
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (!object) return;
  object->MarkDestroyPending();  // so hooks cannot queue a part of it again
  object->RunDestroyHooks();
  // Detached only after the hooks, which can therefore still reach the parent and siblings.
  std::unique_ptr<GameObject> owned = object->DetachFromParent();
  owned.reset();
}

void GameObject::RunDestroyHooks() {
  destroyPending_ = true;
  for (auto& child : children_) child->RunDestroyHooks();
  for (auto& c : components_) c->RunDestroy();
  lifeToken_.reset();
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (!parent_) return Engine::Get().TakeRoot(this);
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // The pointer is moved out first, so the erase drops an empty slot and not the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return owned;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent the effective state stays false, so no hook runs until the parent is
  // switched on.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Parents switch on before their children and off after them, so a child's
// OnEnable can rely on its parent's state.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // Loops by index because a hook may add components or children, and growing the vector would
    // invalidate iterators. An added component is enabled by Attach; the second RunEnable from
    // this loop then returns at once.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunEnable();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(true);
  } else {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDisable();
  }
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  // Walks from the new parent up to its root; meeting this object there would mean a cycle that
  // nothing owns.
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("GameObject::SetParent: an object cannot become its own descendant");
      return;
    }
  }
  std::unique_ptr<GameObject> owned = DetachFromParent();
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(std::move(owned));
  else
    Engine::Get().AddRoot(std::move(owned));
  // Hooks run only if the effective state differs: a move between two active parents runs none.
  UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

size_t GameObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return std::find_if(s.begin(), s.end(), [this](const auto& c) { return c.get() == this; }) - s.begin();
}

void GameObject::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const size_t from = siblingIndex();
  // The index is the final position. Moving A to 2 in A, B, C, D erases it, leaving B, C, D, and
  // inserts it to give B, C, A, D.
  index = std::min(index, s.size() - 1);
  if (from == index) return;
  auto owned = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(owned));
}

void GameObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    // For "a/b" the first pass finds "a" and leaves "b"; the second finds no slash and empties the
    // path, which ends the loop. An empty path returns this object itself.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner must be set before RunEnable, since hooks may call transform(), which dereferences
  // it. On an inactive object, Awake waits until the object is switched on.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  Engine::Get().Register(raw);
  if (activeInHierarchy_) raw->RunEnable();
}

std::weak_ptr<void> GameObject::LifeToken() {
  if (!lifeToken_ && !destroyPending_) lifeToken_ = std::make_shared<char>(0);
  return lifeToken_;
}

}  // namespace engine
