#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

class Camera;
class DrawContext;
class Transform;

// Base of everything drawn by the world cameras (meshes, sprites, text
// labels, particles). Drawn per camera in increasing sortingOrder, ties in
// the order they were switched on; skipped when outside the camera's view.
class WorldRenderable : public Component {
 public:
  int sortingOrder = 0;

  virtual Rect WorldBounds() const = 0;
  virtual void Draw(DrawContext& context, const Camera& camera) = 0;

  static const std::vector<WorldRenderable*>& All();

  // Screen pixels one unit along the object's local x axis spans in
  // `camera`: what decides between a fine and a coarse drawing of the
  // same thing, computed one way for both so that exactly one draws.
  static float PixelsPerLocalUnit(const Transform& transform, const Camera& camera);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
