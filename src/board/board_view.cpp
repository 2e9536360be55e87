/*
 * Frames the picture in the strip between the palette and the top bar, and turns zoom levels into
 * orthographic sizes and back. Fit has to run first: it stores the widest size on the board, which
 * FrameWhole and the zoom conversions then read.
 */
#include "board/board_view.h"

#include <algorithm>
#include <cmath>

#include "board/board_camera.h"
#include "board/bot_information.h"
#include "board/side.h"
#include "platform/input/input.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "services/shown.h"

using engine::Vec3;

namespace {

// The closest view of a small picture, against its whole view.
constexpr float kLeastZoomIn = 0.5f;

float RectHeight(const engine::RectTransform* rect) { return rect ? rect->rect().height : 0; }

}  // namespace

void BoardView::Center() {
  Side& b = board_;
  if (b.mCam) {
    const Vec3 at = b.mCam->transform().position();
    b.mCam->transform().SetPosition({0, 0, at.z});
  }
  if (b.myMcam) b.myMcam->SetFollowing(true);
  b.transform().SetPosition({0, 0, b.transform().position().z});
  if (b.mySlider) Shown::Set(b.mySlider->gameObject(), !engine::Input::isMobilePlatform());
}

float BoardView::Fit(const BotInformation& layout) {
  Side& b = board_;
  const float W = layout.botWidth;
  const float P = layout.botCellSize * layout.botRow;
  const float C = std::max(RectHeight(b.myMainCanv), 1.f);
  const float T = RectHeight(b.topRectTr);
  const float F = std::max(C - P - T, 1.f);
  const float aspect = b.mCam ? b.mCam->aspect() : 1;
  // Orthographic size is half the view's height, so dividing by aspect fits the picture to the
  // width; when F is below W, the factor W / F widens the view until the height fits too. With W
  // 1000, C 2000, P 300, T 100 and aspect 0.5, F is 1600, the size equals sideSize, spare is 300
  // and lowerMargin is 0.4.
  b.maxMyOrthographicScale = std::max(1.f, W / F) * b.sideSize * 0.5f / aspect;
  const float spare = std::max(0.f, (F - W) * 0.5f);
  const float lowerMargin = 1 - 2 * (P + spare) / C;
  if (b.myMcam) b.myMcam->SetMargins(W > 0 ? std::max(0.f, (W - F) / W) : 0, lowerMargin, 1 - 2 * (spare + T) / C);
  if (b.mCam) b.mCam->orthographicSize = b.maxMyOrthographicScale;
  if (b.fCam) b.fCam->orthographicSize = b.maxMyOrthographicScale;
  return lowerMargin;
}

void BoardView::FrameWhole(float lowerMargin) {
  Side& b = board_;
  if (!b.mCam) return;
  const float z = b.mCam->transform().position().z;
  // The strip's lower edge lies lowerMargin half-heights below the camera; this puts it on the
  // picture's bottom edge at -sideSize / 2. A margin of 0.4 and a size of sideSize give y = -0.1 *
  // sideSize.
  b.mCam->transform().SetPosition({0, lowerMargin * b.maxMyOrthographicScale - b.sideSize / 2, z});
}

float BoardView::Closest() const {
  return std::min(board_.myMinOrthographicScale, board_.maxMyOrthographicScale * kLeastZoomIn);
}

float BoardView::SizeAtZoom(float level) const {
  const float widest = board_.maxMyOrthographicScale, closest = Closest();
  if (widest <= 0 || closest <= 0) return widest;
  // Level 0 is the widest size and level 1 the closest: from 8 to 2, level 0.5 gives 4.
  return widest * std::pow(closest / widest, level);
}

float BoardView::ZoomOfSize(float size) const {
  const float widest = board_.maxMyOrthographicScale, closest = Closest();
  if (widest <= 0 || closest <= 0 || size <= 0 || closest == widest) return 0;
  return std::log(size / widest) / std::log(closest / widest);
}

float BoardView::Level() {
  Side& b = board_;
  if (engine::Input::isMobilePlatform() || !b.mySlider) return ZoomOfSize(b.mCam->orthographicSize);
  const float level = b.mySlider->value();
  b.mCam->orthographicSize = SizeAtZoom(level);
  if (b.fCam) b.fCam->orthographicSize = b.mCam->orthographicSize;
  return level;
}

// Where the slider rules, this size lasts only until the next Level call, which sets it from the
// slider again.
void BoardView::ShowZoom(float level) {
  Side& b = board_;
  if (b.mCam) b.mCam->orthographicSize = SizeAtZoom(level);
  if (b.fCam && b.mCam) b.fCam->orthographicSize = b.mCam->orthographicSize;
}
