#pragma once
#include <optional>

#include "platform/scene/component.h"

namespace engine {
class RectTransform;
}  // namespace engine

// A tablet or a desktop window held sideways has little height to spare:
// there the level strip moves up into the title row, the header halves and
// the pages get the room. Follows the window when it is turned or resized.
class HeaderFit : public engine::Component {
 public:
  static constexpr float kTallHeader = 330;
  static constexpr float kWideHeader = 160;  // the title row alone
  static constexpr float kStripHeight = 136;
  static constexpr float kStripMaxWidth = 1000;
  static constexpr float kTitleAndButtonsWidth = 900;  // left free in the title row when wide

  engine::RectTransform* screen = nullptr;  // the library screen's root
  engine::RectTransform* header = nullptr;
  engine::RectTransform* strip = nullptr;  // the level strip
  engine::RectTransform* tabs = nullptr;   // the footer tabs' views, under the header

 protected:
  void LateUpdate() override;

 private:
  void Apply(bool wide, float width);
  std::optional<bool> wide_;
  float width_ = 0;
};
