/*
 * Tracks the enabled cameras and converts between screen pixels and world units for an
 * orthographic view. Both conversions pivot on the centre of pixelRect(), where the object's
 * position appears, and scale by that rectangle's height, so each undoes the other. The list holds
 * plain pointers, entered in OnEnable and erased in OnDisable; main() and allCameras() read it.
 */
#include "platform/rendering/camera.h"

#include <algorithm>

#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

// A viewport without height answers 1 instead of dividing by zero.
float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.f;
}

// With orthographicSize 5 and a viewport 1000 pixels high, a pixel is 0.01 units: 100 pixels right
// of the centre is 1 unit right of the camera.
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Rect r = pixelRect();
  const float unitsPerPixel = 2 * orthographicSize / r.height;
  const Vec2 fromCentre = screen - r.center();
  return transform().position().xy() + fromCentre * unitsPerPixel;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  const Rect r = pixelRect();
  const float pixelsPerUnit = r.height / (2 * orthographicSize);
  return r.center() + (world - transform().position().xy()) * pixelsPerUnit;
}

Rect Camera::visibleWorldRect() const {
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  const Vec2 c = transform().position().xy();
  return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

// When several enabled cameras carry the tag, the one enabled first wins.
Camera* Camera::main() {
  for (Camera* c : Registry()) {
    if (c->gameObject()->tag == "MainCamera") return c;
  }
  return nullptr;
}

// Sorts a copy, so the registry keeps its enabling order, which also decides between equal depths.
std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> sorted = Registry();
  std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return sorted;
}

}  // namespace engine
