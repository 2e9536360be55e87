#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace engine {

// A node of the scene: a name, a tag, a layer, an active flag, a transform,
// owned children and components. Roots are owned by the engine's scene.
class GameObject {
 public:
  // Creates an active object under parent (or as a scene root).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Removes the object and its children at the end of the frame.
  static void Destroy(GameObject* object);
  // Removes the object and its children now; not from inside its own hooks.
  static void DestroyImmediate(GameObject* object);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag;
  int layer = 0;  // 0..31, matched against a camera's culling mask

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyPending() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* newParent);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t siblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  GameObject* FindChild(std::string_view name) const;
  // Path of child names separated by '/'.
  GameObject* Find(std::string_view path) const;
  // The first object of that name at any depth below this one, shown or
  // not, depth first; null when there is none.
  GameObject* FindDescendant(std::string_view name) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    }
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Answers false once the object is destroyed; for callbacks that may outlive it.
  std::weak_ptr<void> LifeToken();

 private:
  friend class Engine;
  explicit GameObject(std::string name);

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkDestroyPending();
  void RunDestroyHooks();
  std::unique_ptr<GameObject> DetachFromParent();

  std::string name_;
  Transform transform_{this};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<char> lifeToken_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
};

}  // namespace engine
