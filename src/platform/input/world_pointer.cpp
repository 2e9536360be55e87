/*
 * Finds the object under the pointer once per frame and sends it the mouse hooks. Process does one
 * HitTest and uses the result for press, release and hover in that order. The pressed and hovered
 * objects are remembered between frames together with a life token, so one destroyed in the
 * meantime reads as null.
 */
#include "platform/input/world_pointer.h"

#include "platform/loop/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"

namespace engine {
namespace {

// Indexing with the size read on each pass keeps the loop valid if a hook adds a component, where
// an iterator might not be.
template <class Hook>
void Send(GameObject* target, Hook hook) {
  if (!target) return;
  const auto& components = target->components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i]->isActiveAndEnabled()) hook(*components[i]);
  }
}

}  // namespace

// Null gets an empty weak_ptr, which counts as expired, so get() returns null for it too.
void WorldPointer::Tracked::Set(GameObject* o) {
  object = o;
  life = o ? o->LifeToken() : std::weak_ptr<void>();
}

GameObject* WorldPointer::HitTest(Vec2 screen) {
  auto cameras = Camera::allCameras();
  const auto& colliders = Engine::Get().physics().colliders();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Camera* camera = *it;
    if (!camera->pixelRect().Contains(screen)) continue;
    const Vec2 world = camera->ScreenToWorldPoint(screen);
    // The last collider in the list wins within a camera. If none is hit, the search goes on to
    // the next camera behind.
    for (auto c = colliders.rbegin(); c != colliders.rend(); ++c) {
      if ((*c)->isTrigger || !camera->Sees((*c)->gameObject()->layer)) continue;
      if (GameObject* hit = (*c)->HitTest(world)) return hit;
    }
  }
  return nullptr;
}

void WorldPointer::Process(const InputState& input) {
  // A finger that is not touching is nowhere; a mouse is always somewhere.
  const bool present =
      input.touchSimulatesMouse ? (input.touchCount() > 0 || input.mouseButtonUp(0)) : input.mousePresent();
  GameObject* hit = present ? HitTest(input.mousePosition()) : nullptr;

  if (input.mouseButtonDown(0)) {
    pressed_.Set(hit);
    Send(hit, [](Component& c) { c.OnMouseDown(); });
  }
  if (input.mouseButtonUp(0)) {
    // Taken before the reset, which would lose it. Pressing A and releasing over B sends A only
    // OnMouseUp; OnMouseUpAsButton needs both on the same object.
    GameObject* pressed = pressed_.get();
    pressed_.Set(nullptr);
    Send(pressed, [](Component& c) { c.OnMouseUp(); });
    if (pressed && pressed == hit) Send(pressed, [](Component& c) { c.OnMouseUpAsButton(); });
  }
  GameObject* hovered = hovered_.get();
  // Exit goes out before Enter. When the pointer is nowhere, hit is null and the last hovered
  // object just gets its Exit.
  if (hit != hovered) {
    Send(hovered, [](Component& c) { c.OnMouseExit(); });
    hovered_.Set(hit);
    Send(hit, [](Component& c) { c.OnMouseEnter(); });
  }
  Send(hit, [](Component& c) { c.OnMouseOver(); });
}

}  // namespace engine
