/*
 * Turns a horizontal scroll into pages that sit at evenly spaced normalized positions. SetPage
 * jumps to one at once, while MoveToPage only sets a target that LateUpdate eases toward when no
 * drag is on. Drags and wheel notches end in MoveToPage, so index, indicators, scales and the page
 * callback change together. InitPoints supplies the page count the others clamp against and goes
 * first.
 */
#include "controls/snap_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/time.h"
#include "platform/loop/tween.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
// Close enough to the page to stop gliding: well under a canvas unit on any strip.
constexpr float kArrivedDistance = 0.0005f;
}  // namespace

SnapScrollRect::SnapScrollRect() { vertical = false; }

void SnapScrollRect::InitPoints(int _screens) {
  screens = _screens;
  points.assign(std::max(0, screens), 0.f);
  // Five pages give steps of 0.25 and points 0 to 1; a single page gets 0 instead of a division by
  // zero.
  stepSize = screens > 1 ? 1.f / static_cast<float>(screens - 1) : 0.f;
  for (int k = 0; k < screens; ++k) points[k] = k * stepSize;
}

void SnapScrollRect::SetPage(int pageIndex) {
  lerp = false;
  // The inner max keeps the clamp bounds in order when there are no pages.
  index = std::clamp(pageIndex, 0, std::max(0, screens - 1));
  target = points.empty() ? 0.f : points[index];
  StopMovement();
  SetHorizontalNormalizedPosition(target);
  RefreshIndicators();
  ApplyScales(false);
  if (onPageChanged) onPageChanged(index);
}

void SnapScrollRect::MoveToPage(int pageIndex) {
  index = std::clamp(pageIndex, 0, std::max(0, screens - 1));
  target = points.empty() ? 0.f : points[index];
  lerp = true;
  RefreshIndicators();
  ApplyScales(true);
  if (onPageChanged) onPageChanged(index);
}

void SnapScrollRect::OnBeginDrag(engine::PointerEventData& data) {
  lerp = false;
  ScrollRect::OnBeginDrag(data);
}

void SnapScrollRect::OnEndDrag(engine::PointerEventData& data) {
  const bool wasDragging = dragging();
  ScrollRect::OnEndDrag(data);
  // Goes on only if this event really ended a drag.
  if (!wasDragging || dragging()) return;
  // Read before StopMovement, which ends the motion it measures.
  const float flingSpeed = velocity.x;
  // The strip glides on its own from here; inertia would fight it.
  StopMovement();
  if (std::abs(flingSpeed) > kFlingSpeed) {
    // A strip flung to the right uncovers the previous page. index is still the page from before
    // the drag, and MoveToPage clamps it at both ends.
    MoveToPage(flingSpeed > 0 ? index - 1 : index + 1);
  } else {
    MoveToPage(NearestPage(horizontalNormalizedPosition()));
  }
}

void SnapScrollRect::LateUpdate() {
  if (lerp && !dragging()) {
    const float position = horizontalNormalizedPosition();
    // Capped at 1 so that a long frame lands on the target instead of passing it. Unscaled time
    // keeps the glide going while the game's time is stopped.
    const float step = std::min(1.f, elasticity * static_cast<float>(speed) * engine::Time::unscaledDeltaTime());
    const float next = position + (target - position) * step;
    // Each step covers only a share of what is left, so the last bit is closed by a jump.
    if (std::abs(next - target) < kArrivedDistance) {
      SetHorizontalNormalizedPosition(target);
      lerp = false;
    } else {
      SetHorizontalNormalizedPosition(next);
    }
  }
  ScrollRect::LateUpdate();
}

int SnapScrollRect::NearestPage(float position) const {
  int nearest = 0;
  for (int k = 1; k < static_cast<int>(points.size()); ++k) {
    // The strict comparison gives a tie to the lower page: 0.125 between 0 and 0.25 stays on page
    // 0.
    if (std::abs(points[k] - position) < std::abs(points[nearest] - position)) nearest = k;
  }
  return nearest;
}

void SnapScrollRect::RefreshIndicators() {
  for (int k = 0; k < static_cast<int>(indicators.size()); ++k) {
    if (indicators[k]) indicators[k]->SetActive(k == index);
  }
  if (tabName) tabName->SetText(tabNamePrefix + std::to_string(index + 1));
}

void SnapScrollRect::ApplyScales(bool animated) {
  if (!scaleItem.enabled || !content) return;
  const auto& pages = content->gameObject()->children();
  int page = 0;
  for (const auto& child : pages) {
    // Children about to be destroyed are still listed; counting them would shift the scale to the
    // wrong page.
    if (child->destroyPending()) continue;
    const float scale = page++ == index ? scaleItem.scaleTo : scaleItem.scaleNormal;
    const engine::Vec3 to{scale, scale, 1};
    // A tween still running from the last page change would overwrite the new scale.
    engine::Tweens::CancelAll(child.get());
    if (animated)
      engine::Tweens::Scale(child.get(), to, scaleItem.time);
    else
      child->transform().localScale = to;
  }
}

void SnapScrollRect::OnScroll(engine::PointerEventData& data) {
  const float notches = data.scrollDelta.y;
  if (notches == 0 || screens < 2) return;
  // Counts from index, not the strip's position, so quick notches each advance a page during a
  // glide.
  MoveToPage(index + (notches < 0 ? 1 : -1));
}
