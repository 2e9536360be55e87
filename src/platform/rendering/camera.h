#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

// An orthographic camera looking down the z axis at its object's position.
// orthographicSize is half the visible height in world units.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  float depth = 0;             // cameras draw in increasing depth
  uint32_t cullingMask = ~0u;  // bit n set: draws objects of layer n
  bool clearBackground = true;
  Color backgroundColor = Color::Hex(0xFFFFFF);
  Rect viewport{0, 0, 1, 1};  // part of the screen, in 0..1

  Rect pixelRect() const;
  float aspect() const;  // visible width / height
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Rect visibleWorldRect() const;
  bool Sees(int layer) const { return (cullingMask >> layer) & 1u; }

  // The enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras in drawing order (increasing depth).
  static std::vector<Camera*> allCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
