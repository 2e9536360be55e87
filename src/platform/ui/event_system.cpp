/*
 * Feeds the mouse or the touches through one pipeline that ends in calls to UI handlers. For a
 * pointer, ProcessPointer refreshes the stored targets, raycasts once at the new position, then
 * runs hover, press, drag and release in that order, so a press and release arriving in one frame
 * can still make a click. State lives in the Pointer entry between frames. Its targets are held
 * twice, as raw pointers in the event data and as ObjectRefs that notice destruction, and both
 * copies must be set together.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/loop/time.h"
#include "platform/rendering/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine {
namespace {
EventSystem* installed = nullptr;
}  // namespace

EventSystem& EventSystem::Install() {
  auto system = std::make_unique<EventSystem>();
  // Taken before the move, which leaves `system` empty.
  EventSystem& ref = *system;
  Engine::Get().SetUiEvents(std::move(system));
  return ref;
}

EventSystem* EventSystem::current() { return installed; }

EventSystem::EventSystem() { installed = this; }

EventSystem::~EventSystem() {
  // A newer system may already have registered itself, and destroying an older one must not clear
  // that.
  if (installed == this) installed = nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<Graphic*> graphics;
  // Canvases append to one list in turn, so the order of this loop is what puts the topmost hit
  // first.
  for (Canvas* canvas : Canvas::TopmostFirst()) canvas->Raycast(screen, graphics);
  std::vector<GameObject*> objects;
  objects.reserve(graphics.size());
  for (Graphic* g : graphics) objects.push_back(g->gameObject());
  return objects;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Process(const InputState& input) {
  if (!input.touchSimulatesMouse) {
    ProcessPointer(pointers_[PointerEventData::kMouseId], input.mousePosition(), input.mouseButtonDown(0),
                   input.mouseButtonUp(0), input.wheel(), input.mousePresent());
    return;
  }
  for (const Touch& touch : input.touches()) {
    Pointer& p = pointers_[touch.fingerId];
    p.data.pointerId = touch.fingerId;
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    ProcessPointer(p, touch.position, touch.phase == TouchPhase::Began, ended, 0, false);
  }
  // A finger's state goes with its touch.
  std::erase_if(pointers_, [&](const auto& entry) {
    // An entry stays only while its finger has a live touch, so a finger id used again starts from
    // fresh state.
    const auto& touches = input.touches();
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) {
      return t.fingerId == entry.first && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
  });
}

// Copies the targets back from their ObjectRefs, turning destroyed ones into null before any
// handler is called. A drag whose target is gone simply stops, as there is no object left to
// receive OnEndDrag.
void EventSystem::DropDestroyed(Pointer& p) {
  p.data.pointerPress = p.press.get();
  p.data.pointerDrag = p.drag.get();
  p.data.pointerEnter = p.enter.get();
  if (!p.data.pointerDrag) p.data.dragging = false;
}

void EventSystem::ProcessPointer(Pointer& p, Vec2 position, bool pressed, bool released, float wheel, bool hovers) {
  DropDestroyed(p);
  // A pointer's first frame has no earlier position, so its delta is zero instead of a jump from
  // the origin.
  p.data.delta = p.seen ? position - p.data.position : Vec2{};
  p.data.position = position;
  p.seen = true;
  const std::vector<GameObject*> hits = RaycastAll(position);
  GameObject* hit = hits.empty() ? nullptr : hits.front();
  p.data.pointerCurrentRaycast = hit;

  // A finger hovers only while it touches.
  if (hovers || pressed) Hover(p, hit);
  if (pressed) Press(p, hit);
  if (p.pressed) Drag(p);
  if (released && p.pressed) Release(p, hit);
  // A lifted finger leaves everything it had entered, after the release so that up and click come
  // before the exit.
  if (released && !hovers) Hover(p, nullptr);

  if (wheel != 0 && hovers) {
    // Set only for the length of the call, so other events never carry a stale scroll.
    p.data.scrollDelta = {0, wheel};
    Execute<IScrollHandler>(FindHandlerUp<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(p.data); });
    p.data.scrollDelta = {};
  }
}

void EventSystem::Press(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  d.dragging = false;
  // The travel that led to the press must not count as drag movement.
  d.delta = {};
  d.pressPosition = d.position;

  GameObject* target = nullptr;
  for (GameObject* o = hit; o && !target; o = o->parent()) {
    if (Execute<IPointerDownHandler>(o, [&](IPointerDownHandler& h) { h.OnPointerDown(d); })) target = o;
  }
  // With no down handler on the way up, the nearest click handler becomes the target, so an object
  // that handles only clicks can still be pressed.
  if (!target) target = FindHandlerUp<IPointerClickHandler>(hit);

  const double now = Time::realtimeSinceStartup();
  // clickTime is set at the last click's release. After a click at 5.0 s, a press on the same
  // target at 5.2 s raises the count to 2, while one at 5.4 s starts again at 1.
  const bool again = target && target == p.lastClicked.get() && now - d.clickTime < kDoubleClickSeconds;
  d.clickCount = again ? d.clickCount + 1 : 1;

  p.pressed = true;
  p.press = ObjectRef(target);
  d.pointerPress = target;
  GameObject* dragTarget = FindHandlerUp<IDragHandler>(hit);
  p.drag = ObjectRef(dragTarget);
  d.pointerDrag = dragTarget;
  Execute<IInitializePotentialDragHandler>(dragTarget,
                                           [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(Pointer& p) {
  PointerEventData& d = p.data;
  if (!d.pointerDrag) return;
  // Converted to window pixels because positions are in them: at a scale of 2, the default 10
  // units become 20 pixels.
  const float threshold = dragThresholdUnits * Canvas::ScaleForScreen(Screen::width(), Screen::height());
  const float moved = Vec2::Distance(d.position, d.pressPosition);
  if (!d.dragging && moved > 0 && (!d.useDragThreshold || moved >= threshold)) {
    Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // The drag wins over the press: a scroll view dragged from a button.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
      Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress = nullptr;
      p.press = {};
    }
    d.eligibleForClick = false;
  }
  // Also runs in the frame the drag begins, so that frame's movement is delivered; a pointer held
  // still sends nothing.
  if (d.dragging && d.delta != Vec2{} && d.pointerDrag) {
    Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

void EventSystem::Release(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  // Null once a drag has taken over from another object, which already got its OnPointerUp then,
  // so it is not sent twice.
  GameObject* pressTarget = d.pointerPress;
  Execute<IPointerUpHandler>(pressTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  if (pressTarget && d.eligibleForClick && pressTarget == FindHandlerUp<IPointerClickHandler>(hit)) {
    d.clickTime = Time::realtimeSinceStartup();
    p.lastClicked = ObjectRef(pressTarget);
    Execute<IPointerClickHandler>(pressTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  // A drag that began on its own press target still gets up above, but no click, since Drag
  // cleared eligibleForClick.
  if (d.dragging && d.pointerDrag) {
    Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = d.pointerDrag = nullptr;
  p.press = p.drag = {};
  p.pressed = false;
}

// Exits what the pointer left and enters what it reached, up to the parent
// both share, so moving between two children of a panel leaves it entered.
void EventSystem::Hover(Pointer& p, GameObject* hit) {
  if (hit == p.data.pointerEnter) return;
  std::vector<ObjectRef> chain;
  for (GameObject* o = hit; o; o = o->parent()) chain.emplace_back(o);
  auto inChain = [](const std::vector<ObjectRef>& refs, GameObject* o) {
    return std::any_of(refs.begin(), refs.end(), [o](const ObjectRef& r) { return r.get() == o; });
  };
  for (const ObjectRef& old : p.hovered) {
    GameObject* o = old.get();
    // Skips instead of stopping, because a destroyed object can sit anywhere in the old chain.
    if (!o || inChain(chain, o)) continue;
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  }
  for (const ObjectRef& now : chain) {
    // The chain runs from child to root, so once one object was already hovered its parents were
    // too.
    if (inChain(p.hovered, now.object)) break;
    Execute<IPointerEnterHandler>(now.object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
  }
  p.hovered = std::move(chain);
  p.enter = ObjectRef(hit);
  p.data.pointerEnter = hit;
}

}  // namespace engine
