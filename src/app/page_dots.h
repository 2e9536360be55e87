#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class SnapScrollRect;

// The page indicator under the palette: one dim dot per page with a bright
// dot inside that the pager lights for the current page. A palette of more
// pages than kMostDots, or than fit the row, shows "page / pages" instead.
// The page count is known only once a picture has built its palette, so the
// indicator follows it, and the row's width.
class PageDots : public engine::Component {
 public:
  static constexpr float kDotSize = 14;
  static constexpr float kGap = 14;
  static constexpr int kMostDots = 15;  // more than a glance can count
  static constexpr float kEdge = 24;    // kept clear at each end of the row
  static constexpr float kCounterSize = 26;
  SnapScrollRect* pager = nullptr;

 protected:
  void LateUpdate() override;

 private:
  void Rebuild(int pages, float width);
  void ShowDots(int pages);
  void ShowCounter();
  void WriteCounter();

  std::vector<engine::GameObject*> dots_;
  engine::Text* counter_ = nullptr;
  int pages_ = 0;
  float width_ = -1;
  int counterPage_ = -1;
};
