#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;

// One pointer's state as the event system sees it: the mouse (id -1) or a
// finger (its id). Positions are window pixels, y up.
struct PointerEventData {
  static constexpr int kMouseId = -1;

  int pointerId = kMouseId;
  Vec2 position;
  Vec2 delta;  // movement since the previous frame
  Vec2 pressPosition;
  Vec2 scrollDelta;  // wheel steps; y positive away from the player
  bool dragging = false;
  bool eligibleForClick = false;
  // A drag handler may clear it in OnInitializePotentialDrag to drag at once.
  bool useDragThreshold = true;
  int clickCount = 0;                           // 2 for the second tap of a double tap
  double clickTime = 0;                         // when the last click went out
  GameObject* pointerEnter = nullptr;           // the object hovered
  GameObject* pointerPress = nullptr;           // what received the press (or will get the click)
  GameObject* pointerDrag = nullptr;            // what the pointer drags once it moves far enough
  GameObject* pointerCurrentRaycast = nullptr;  // the topmost hit this frame
};

// Handlers, implemented by components next to Component; the event system
// finds them with dynamic_cast on the objects under the pointer.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

// Listeners of a control's event (a click, a changed value). A listener
// added or removed while the event runs takes effect from the next one.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace engine
