#pragma once
#include <optional>

#include "platform/scene/component.h"

namespace engine {
class RectTransform;
}  // namespace engine

// A tablet or a desktop window held sideways has little height to spare:
// there the level strip moves up into the title row, the header halves and
// the pages get the room, as long as the title row leaves the strip room for
// its ten stars; otherwise the strip keeps its own row. The stars shrink to
// the strip's width, never touching each other, the level badge or the
// percentage. Follows the window when it is turned or resized.
class HeaderFit : public engine::Component {
 public:
  static constexpr float kTallHeader = 330;
  static constexpr float kWideHeader = 160;  // the title row alone
  static constexpr float kStripHeight = 136;
  static constexpr float kStripMaxWidth = 1000;
  static constexpr float kTitleAndButtonsWidth = 900;  // left free in the title row when wide
  // The strip's parts beside the stars (LevelDisplay::BuildStrip).
  static constexpr float kMarksLeft = 156;
  static constexpr float kMarksRight = 224;
  static constexpr float kMarkSide = 46;
  static constexpr float kMarkGap = 1.25f;    // centre to centre, in mark sides, at the least
  static constexpr float kMarkSmallest = 36;  // below it the strip takes its own row
  static constexpr int kMarks = 10;

  // The side of each star in a strip `stripWidth` wide.
  static float MarkSide(float stripWidth);
  // The strip's width in the title row of a window `width` units wide.
  static float WideStripWidth(float width);

  engine::RectTransform* screen = nullptr;  // the library screen's root
  engine::RectTransform* header = nullptr;
  engine::RectTransform* strip = nullptr;  // the level strip
  engine::RectTransform* tabs = nullptr;   // the footer tabs' views, under the header
  engine::RectTransform* marks = nullptr;  // the row of stars inside the strip

 protected:
  void LateUpdate() override;

 private:
  void Apply(bool wide, float width);
  void FitMarks(float stripWidth);
  static constexpr float kTallStripInset = -80;  // the strip's width less the screen's
  std::optional<bool> wide_;
  float width_ = 0;
};
