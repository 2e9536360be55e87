/*
 * Leads the player through the unpainted cells of the selected number, one per press. Press asks
 * the board's finder for a cell, remembers it among the visits, then starts the camera glide and
 * the pulse together. Apart from that, Update decides whether the button shows and counts down to
 * the next badge refresh. Searches and the badge test both work in cell units, which are
 * board-local positions divided by Tab::scale.
 */
#include "controls/hint_button.h"

#include <algorithm>
#include <string>

#include "board/side.h"
#include "board/tab.h"
#include "controls/main_camera.h"
#include "platform/images/texture.h"
#include "platform/input/input.h"
#include "platform/loop/tween.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/shown.h"
#include "services/state_of_game.h"

namespace {
constexpr int kRefreshFrames = 6;         // the count follows the view ten times a second
constexpr float kLabelsFromZoom = 0.15f;  // the board shows numbers past this zoom level
constexpr float kReadableZoom = 0.35f;
constexpr int kPulses = 2;
}  // namespace

void HintButton::Start() {
  if (button) button->onClick.AddListener([this] { Press(); });
}

// The pulse hangs under the board's parent, so it is hidden here rather than left to its routine's
// last line.
void HintButton::OnDisable() {
  if (pulse_) pulse_->SetActive(false);
  Forget();
}

// paintedAt_ may stay stale: with board_ null the next press counts as a new board and sets it
// again.
void HintButton::Forget() {
  shown_ = nullptr;
  number_ = -1;
  board_ = nullptr;
  visited_.clear();
}

void HintButton::Update() {
  // Only an unfinished picture has cells to find.
  if (button) Shown::Set(button->gameObject(), side && !side->isGameDone && !side->tabs.empty());
  // Starting from 0, the first Update refreshes at once.
  if (--refreshIn_ <= 0) {
    refreshIn_ = kRefreshFrames;
    RefreshCount();
  }
}

float HintButton::ReadableSize(float current) const {
  if (!side) return current;
  const float closest = side->ClosestOrthographicScale(), widest = side->maxMyOrthographicScale;
  // Numbers show below the label size and past a small zoom level; aim well inside both.
  float size = std::min(current, side->markedCMyOrthographicScale * kReadableShare);
  // Taking the smallest size keeps a hint from zooming out: at a current size of 2 with limits of
  // 3 and 4, the view stays at 2 unless the clamp below raises it.
  size = std::min(size, side->SizeAtZoom(kReadableZoom));
  static_assert(kReadableZoom > kLabelsFromZoom);
  // std::clamp needs its bounds in order, so on a board where closest is 3 and widest 2, the lower
  // bound drops to 2.
  return std::clamp(size, std::min(closest, widest), widest);
}

engine::Vec2 HintButton::ViewCentreInCells() const {
  const engine::Camera* view = side ? side->mCam : nullptr;
  if (!view) return {};
  const engine::Vec3 at = view->transform().position();
  return side->transform().InverseTransformPoint({at.x, at.y}) / Tab::scale;
}

// Needs side and its mCam, which RefreshCount checks first. The orthographic size is half the
// visible height: size 5 at a cell scale of 0.5 gives 10 cells each way, a view 20 cells high.
engine::Rect HintButton::ViewInCells() const {
  const engine::Camera* view = side->mCam;
  const float halfHeight = view->orthographicSize / Tab::scale, halfWidth = halfHeight * view->aspect();
  const engine::Vec2 centre = ViewCentreInCells();
  return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Tab* HintButton::Press() {
  if (!side || side->isGameDone || side->tabs.empty()) return nullptr;
  const int number = StateOfGame::selectId;
  const CellFinder& finder = side->unpaintedByNumber;
  if (finder.Remaining(number) == 0) return nullptr;
  // A new number, a new picture or a painted cell starts the visits afresh.
  if (number != number_ || board_ != side || side->drawedTabs.size() < paintedAt_ || (shown_ && shown_->drawedIs)) {
    // Fewer painted cells than when the visits began also counts as a fresh start. Painting some
    // other cell does not: only the one last shown ends the round.
    Forget();
    paintedAt_ = side->drawedTabs.size();
  }
  // The search goes on from the middle of the last cell, so cell (4, 7) gives (4.5, 7.5); after a
  // fresh start it begins at the view's centre.
  const engine::Vec2 from = shown_ ? engine::Vec2{shown_->x + 0.5f, shown_->y + 0.5f} : ViewCentreInCells();
  Tab* next = finder.Nearest(number, from, visited_);
  if (!next && !visited_.empty()) {
    // Every cell was shown once: round again, from another cell than the last when there is one.
    visited_.clear();
    if (shown_) visited_.push_back(shown_->indx);
    next = finder.Nearest(number, from, visited_);
    // With a single cell left, the search that excludes it finds nothing, so each press returns to
    // it.
    if (!next) next = shown_;
  }
  if (!next) return nullptr;
  visited_.push_back(next->indx);
  shown_ = next;
  number_ = number;
  board_ = side;
  GlideTo(*next);
  StartRoutine(Pulse(next->position()));
  // Makes the next Update refresh the badge without waiting out the countdown.
  refreshIn_ = 0;
  return next;
}

// Only sets targets; MainCamera's own Glide does the moving. They skip the pan limits, so a cell
// at the board's edge is centred too.
void HintButton::GlideTo(const Tab& tab) {
  const engine::Vec3 at = tab.position();
  if (camera) {
    camera->targetPosX = at.x;
    camera->targetPosY = at.y;
  }
  if (side->mCam) ZoomTo(ReadableSize(side->mCam->orthographicSize));
}

void HintButton::ZoomTo(float size) {
  engine::Camera* view = side->mCam;
  // Without touch the zoom slider drives the camera; with it the camera's size itself.
  if (!engine::Input::isMobilePlatform() && side->mySlider) {
    const float level = std::clamp(side->ZoomOfSize(size), 0.f, 1.f);
    engine::Slider* slider = side->mySlider;
    // The larger value wins, so the slider only moves inwards: from 0.6 with a level of 0.35 it
    // stays at 0.6.
    engine::Tweens::Value(gameObject(), slider->value(), std::max(level, slider->value()), kGlideSeconds,
                          [slider](float value) { slider->SetValue(value); });
    return;
  }
  if (size >= view->orthographicSize) return;
  // Both cameras must share one size, or the pulse would not line up with its cell.
  engine::Camera* effects = side->fCam;
  engine::Tweens::Value(gameObject(), view->orthographicSize, size, kGlideSeconds, [view, effects](float value) {
    view->orthographicSize = value;
    if (effects) effects->orthographicSize = value;
  });
}

engine::Routine HintButton::Pulse(engine::Vec3 at) {
  if (!pulse_) {
    pulse_ = engine::GameObject::Create("HintPulse", side->gameObject()->parent());
    pulse_->layer = pulseLayer;
    pulseRenderer_ = pulse_->AddComponent<engine::SpriteRenderer>();
    pulseRenderer_->sprite = pulseSprite;
    // Pixels per unit equal to the texture's width make a full-texture sprite one unit wide, so
    // the scales below read as sizes in cells.
    if (pulseSprite.texture) pulseRenderer_->sprite.pixelsPerUnit = static_cast<float>(pulseSprite.texture->width());
    pulseRenderer_->sortingOrder = 18;
  }
  pulse_->SetActive(true);
  pulse_->transform().SetPosition({at.x, at.y, at.z});
  const float cell = Tab::scale;
  for (int beat = 0; beat < kPulses; ++beat) {
    const float seconds = kPulseSeconds / kPulses;
    // Each beat lasts 1.0 / 2 = 0.5 seconds and shrinks from 3.2 cells to 1.3. The scale is reset
    // because the previous beat left it small.
    pulse_->transform().localScale = {cell * 3.2f, cell * 3.2f, 1};
    engine::Tweens::Scale(pulse_, {cell * 1.3f, cell * 1.3f, 1}, seconds);
    engine::SpriteRenderer* look = pulseRenderer_;
    engine::Tweens::Value(pulse_, 1.f, 0.35f, seconds, [look](float a) {
      look->color = engine::Color{1, 0.78f, 0.1f, a};
    });
    co_await engine::Seconds(seconds);
  }
  pulse_->SetActive(false);
}

void HintButton::RefreshCount() {
  if (!badge) return;
  bool show = false;
  int left = 0;
  if (side && !side->isGameDone && !side->tabs.empty() && side->mCam) {
    left = side->unpaintedByNumber.Remaining(StateOfGame::selectId);
    // The count is tested first, so a finished number skips the search of the view.
    show = left > 0 && !side->unpaintedByNumber.AnyWithin(StateOfGame::selectId, ViewInCells());
  }
  Shown::Set(badge, show);
  if (show && count) count->SetText(std::to_string(left));
}
