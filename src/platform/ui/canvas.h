#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/rendering/draw_context.h"
#include "platform/scene/component.h"

namespace engine {

class Graphic;
class RectTransform;

// The root of a UI: drawn over the world after the cameras, in canvas units
// where the shorter window side is 1080 units. A root canvas fills the
// window; a canvas inside another UI draws its own subtree in its own pass.
// Draws depth first (a parent before its children, siblings in order),
// skipping inactive objects and graphics outside the current clip.
class Canvas : public Component, public OverlayPass {
 public:
  static constexpr float kReferenceShortSide = 1080;

  int sortOrder = 0;  // higher draws later, on top

  // Window pixels per canvas unit for a window of that size.
  static float ScaleForScreen(int width, int height);
  float scaleFactor() const;
  RectTransform* rectTransform() const { return rectTransform_; }

  int overlayOrder() const override { return sortOrder; }
  void DrawOverlay(DrawContext& context) override;

  // Graphics under a window point that take raycasts, topmost first.
  void Raycast(Vec2 screen, std::vector<Graphic*>& hits) const;
  // Enabled canvases, the one drawn last first.
  static std::vector<Canvas*> TopmostFirst();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* rectTransform_ = nullptr;
  std::vector<DrawVertex> scratch_;  // reused by every graphic drawn
};

}  // namespace engine
