#pragma once
#include <vector>

#include "platform/component.h"

namespace engine {
class GameObject;
}
class SnapScrollRect;

// The dots under the palette: one dim dot per page with a bright dot inside
// that the pager lights for the current page. The page count is known only
// once a picture has built its palette, so the row follows it.
class PageDots : public engine::Component {
 public:
  static constexpr float kDotSize = 14;
  static constexpr float kGap = 14;
  SnapScrollRect* pager = nullptr;

 protected:
  void LateUpdate() override;

 private:
  void Rebuild(int pages);
  std::vector<engine::GameObject*> dots_;
};
