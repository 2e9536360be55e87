#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/scroll_rect.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A horizontal scroll view that pages: a quick flick turns one page, a slow
// drag settles on the nearest page, and the strip glides there.
class SnapScrollRect : public engine::ScrollRect {
 public:
  // Optional page scaling: the current page grows to scaleTo.
  struct ScaleItem {
    bool enabled = false;
    float scaleNormal = 1;
    float scaleTo = 1.2f;
    float time = 0.3f;
  };

  // A drag ending faster than this (canvas units per second) turns a page.
  static constexpr float kFlingSpeed = 100;

  SnapScrollRect();

  int screens = 1;
  std::vector<float> points;  // normalised position of each page
  float stepSize = 0;
  int speed = 10;
  bool lerp = false;  // gliding towards target
  float target = 0;
  int index = 0;
  std::vector<engine::GameObject*> indicators;  // one per page, shown for the current page
  engine::Text* tabName = nullptr;
  std::string tabNamePrefix;
  std::function<void(int)> onPageChanged;
  ScaleItem scaleItem;

  void InitPoints(int _screens);
  // Jumps to a page at once.
  void SetPage(int pageIndex);
  // Glides to a page.
  void MoveToPage(int pageIndex);

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  // The mouse wheel turns whole pages: towards the player the next one.
  void OnScroll(engine::PointerEventData& data) override;

 protected:
  void LateUpdate() override;

 private:
  int NearestPage(float position) const;
  void RefreshIndicators();
  void ApplyScales(bool animated);
};
