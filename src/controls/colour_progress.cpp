/*
 * Turns painted and total counts into a ring fill and a badge count, and remembers both along with
 * the ink, so that PartsMade can show them on parts made later.
 */
#include "controls/colour_progress.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr float kTrackAlpha = 0.22f;
constexpr float kRingAlpha = 0.9f;
}  // namespace

float ColourProgress::RingValue(int painted, int total) {
  if (total <= 0 || painted <= 0) return 0;
  if (painted >= total) return 1;
  return static_cast<float>(painted) / static_cast<float>(total);
}

void ColourProgress::SetProgress(int painted, int total) {
  value_ = RingValue(painted, total);
  if (ring) ring->SetFillAmount(value_);
  const int remaining = total - painted;
  // With 43 of 50 cells painted the badge shows 7; with 35 painted, 15 are left, which counts as 0
  // and hides it.
  const int shown = ShowsRemaining(remaining) ? remaining : 0;
  // Text and badge are touched only when the count changes. shownLeft_ starts at -1, so the first
  // call always gets through.
  if (shown == shownLeft_) return;
  shownLeft_ = shown;
  ShowLeft();
}

void ColourProgress::SetInk(engine::Color ink) {
  ink_ = ink;
  inkSet_ = true;
  ShowInk();
}

void ColourProgress::PartsMade() {
  if (inkSet_) ShowInk();
  if (ring) ring->SetFillAmount(value_);
  ShowLeft();
}

void ColourProgress::ShowInk() {
  if (!ring) return;
  ring->SetFillTrack(ink_.WithAlpha(kTrackAlpha));
  ring->SetColor(ink_.WithAlpha(kRingAlpha));
}

void ColourProgress::ShowLeft() {
  if (badge) badge->SetActive(shownLeft_ > 0);
  if (left && shownLeft_ > 0) left->SetText(std::to_string(shownLeft_));
}
