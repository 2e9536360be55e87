#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/pointer_event.h"

namespace engine {

// Turns pointer input into UI events, once a frame after the world pointer:
// the mouse on desktop, every finger on a phone (each its own pointer).
// A press goes to the first object up from the topmost hit that handles it
// (or that handles clicks); the first drag handler up from the hit takes the
// drag once the pointer moves dragThresholdUnits, and then the press target
// loses its click. A release sends up, then a click when it is over the same
// click handler, then the end of the drag. The mouse also hovers and scrolls.
class EventSystem : public UiEventProcessor {
 public:
  // Creates an event system and hands it to the running engine.
  static EventSystem& Install();
  // The installed event system, or null.
  static EventSystem* current();

  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Canvas units (window pixels = units × the canvas scale): about 2 mm on a phone.
  float dragThresholdUnits = 10;
  static constexpr double kDoubleClickSeconds = 0.3;

  void Process(const InputState& input) override;

  // The objects of the graphics under a window point that take pointer
  // hits, topmost first: later-drawn first, higher canvas sortOrder first.
  static std::vector<GameObject*> RaycastAll(Vec2 screen);
  // The state of a pointer (PointerEventData::kMouseId or a finger), or null.
  const PointerEventData* pointer(int pointerId) const;

  // The first enabled component of `object` implementing Handler, or null.
  template <class Handler>
  static Handler* GetHandler(const GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components()) {
      if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) return h;
    }
    return nullptr;
  }
  // The first object from `object` up its parents with such a handler.
  template <class Handler>
  static GameObject* FindHandlerUp(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
      if (GetHandler<Handler>(o)) return o;
    }
    return nullptr;
  }
  // Calls `call` on every enabled handler of `object`; false when it has none.
  template <class Handler, class Call>
  static bool Execute(GameObject* object, Call call) {
    if (!object) return false;
    bool handled = false;
    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i) {
      if (auto* h = dynamic_cast<Handler*>(components[i].get()); h && components[i]->isActiveAndEnabled()) {
        call(*h);
        handled = true;
      }
    }
    return handled;
  }

 private:
  struct ObjectRef {
    GameObject* object = nullptr;
    std::weak_ptr<void> life;
    ObjectRef() = default;
    explicit ObjectRef(GameObject* o) : object(o), life(o ? o->LifeToken() : std::weak_ptr<void>{}) {}
    GameObject* get() const { return object && !life.expired() ? object : nullptr; }
  };
  struct Pointer {
    PointerEventData data;
    bool seen = false;
    bool pressed = false;
    ObjectRef press, drag, enter, lastClicked;
    std::vector<ObjectRef> hovered;  // pointerEnter and its parents
  };

  void ProcessPointer(Pointer& p, Vec2 position, bool pressed, bool released, float wheel, bool hovers);
  void Press(Pointer& p, GameObject* hit);
  void Drag(Pointer& p);
  void Release(Pointer& p, GameObject* hit);
  void Hover(Pointer& p, GameObject* hit);
  static void DropDestroyed(Pointer& p);

  std::map<int, Pointer> pointers_;
};

}  // namespace engine
