#include "controls/main_camera.h"

#include <algorithm>

#include "board/side.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/slider.h"
#include "services/play_options.h"
#include "services/saved_state.h"
#include "services/shown.h"

namespace {
using engine::Camera;
using engine::Input;
using engine::PlayerPrefs;

using saved_state::kGetItKey;
using saved_state::kSoundedKey;
using saved_state::kZoomedKey;

// Sizes at or below this count as zoomed in close: the painting tip shows
// and the zoom tip is done.
constexpr float kCloseZoomSize = 2;
constexpr float kGlideRate = 10;  // per second
constexpr float kPinchRate = 0.125f;

// The lower bound wins when the bounds cross.
float ClampLowFirst(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

// The flag key is created as 0 the first time it is looked at.
int ReadFlag(const char* key) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
  return PlayerPrefs::GetInt(key);
}

}  // namespace

void MainCamera::Awake() { inst = this; }

void MainCamera::OnDestroy() {
  if (inst == this) inst = nullptr;
}

// Every picture opens centred, with the zoom tip until the player has zoomed in.
void MainCamera::OnEnable() {
  if (ReadFlag(kZoomedKey) == 0) Shown::Set(zoomTutorial, true);
  if (!mCam) return;
  engine::Transform& camera = mCam->transform();
  camera.SetPosition({0, 0, camera.position().z});
  targetPosX = targetPosY = 0;
  startSize = mCam->orthographicSize;
}

void MainCamera::OnDisable() {
  Shown::Set(zoomTutorial, false);
  Shown::Set(soundTutorial, false);
}

void MainCamera::OnBeginDrag() {
  if (isDragDisable) return;
  if (Input::isMobilePlatform() && Input::touchCount() != 1) return;
  isDrag = true;
}

// The pan follows the pointer itself, not the drag's steps.
void MainCamera::OnDrag() {}

void MainCamera::OnEndDrag() { isDrag = false; }

void MainCamera::ShowSoundTutorial() {
  if (ReadFlag(kSoundedKey) != 0) return;
  Shown::Set(soundTutorial, true);
  PlayerPrefs::SetInt(kSoundedKey, 1);
}

void MainCamera::LateUpdate() { Pan(); }

// A small picture opens at a close size already, so only a zoom the player
// makes can end the zoom tip: a pinch step that changed the size, or,
// without touch, the slider moved off the whole-picture end.
void MainCamera::FixedUpdate() {
  Glide();
  FollowPaintingTip();
  const bool pinched = Pinch();
  if (pinched || ZoomedBySlider()) EndZoomTipWhenClose();
}

// Aims the camera so the world point first pressed comes back under the
// pointer; measured through the moving camera, so the board follows the finger.
void MainCamera::Pan() {
  if (!mCam || !side) return;
  if (Input::GetMouseButtonDown(0)) {
    startPos = engine::Vec3(mCam->ScreenToWorldPoint(Input::mousePosition()));
    return;
  }
  if (!Input::GetMouseButton(0) || !isDrag) return;
  const float size = mCam->orthographicSize;
  cameraW = size * mCam->aspect();
  const engine::Vec2 under = mCam->ScreenToWorldPoint(Input::mousePosition());
  const engine::Vec3 at = mCam->transform().position();
  SetTargetsClamped(at.x - (under.x - startPos.x), at.y - (under.y - startPos.y));
}

void MainCamera::SetTargetsClamped(float x, float y) {
  const float size = mCam->orthographicSize;
  cameraW = size * mCam->aspect();
  const float marginX = cameraW * (1 - k0);
  targetPosX = ClampLowFirst(x, side->myMinX + marginX, side->myMaxX - marginX);
  targetPosY = ClampLowFirst(y, side->myMinY + size * k1, side->myMaxY - size * k2);
}

void MainCamera::ZoomAround(engine::Vec2 world, float before, float after) {
  if (!mCam || before <= 0) return;
  engine::Transform& camera = mCam->transform();
  const engine::Vec3 at = camera.position();
  const bool whole = side && after >= side->maxMyOrthographicScale;
  const float ratio = after / before;
  const engine::Vec2 moved =
      whole ? engine::Vec2{0, 0} : engine::Vec2{world.x - (world.x - at.x) * ratio, world.y - (world.y - at.y) * ratio};
  // The whole picture glides back to the middle; a zoom step is immediate,
  // or the point under the pointer would drift while the camera caught up.
  if (!whole) camera.SetPosition({moved.x, moved.y, at.z});
  targetPosX = moved.x;
  targetPosY = moved.y;
  EndZoomTipWhenClose();
}

void MainCamera::PanBy(engine::Vec2 shareOfView) {
  if (!mCam || !side) return;
  const float size = mCam->orthographicSize;
  SetTargetsClamped(targetPosX + shareOfView.x * 2 * size, targetPosY + shareOfView.y * 2 * size);
}

// Horizontal moves ease linearly, vertical ones along a smooth step.
void MainCamera::Glide() {
  if (!mCam || (completePanel && completePanel->activeInHierarchy())) return;
  // With less motion the camera jumps there.
  const float t = PlayOptions::ReducedMotion() ? 1.f : std::min(1.f, kGlideRate * engine::Time::deltaTime());
  const float s = 3 * t * t - 2 * t * t * t;
  engine::Transform& camera = mCam->transform();
  const engine::Vec3 at = camera.position();
  camera.SetPosition({at.x + (targetPosX - at.x) * t, at.y + (targetPosY - at.y) * s, at.z});
}

// The painting tip's last child is the scene's own (its close control, say),
// so only the others follow the zoom.
void MainCamera::FollowPaintingTip() {
  if (!tutorialCanvas || !mCam) return;
  const bool close = (fCam && fCam->orthographicSize <= kCloseZoomSize) || mCam->orthographicSize <= kCloseZoomSize;
  const bool show = close && PlayerPrefs::GetInt(kGetItKey) != 1;
  if (show) Shown::Set(tutorialCanvas, true);
  const size_t count = tutorialCanvas->childCount();
  for (size_t i = 0; i + 1 < count; ++i) Shown::Set(tutorialCanvas->child(i), show);
}

// Fingers moving apart shrink the size (zoom in) in proportion to it.
bool MainCamera::Pinch() {
  if (!mCam || !side || Input::touchCount() != 2) return false;
  isDrag = false;
  const engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  const float before = engine::Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  const float now = engine::Vec2::Distance(a.position, b.position);
  const float was = mCam->orthographicSize;
  float size = was;
  size += engine::Time::deltaTime() * (before - now) * (size * kPinchRate);
  size = std::clamp(size, side->ClosestOrthographicScale(), side->maxMyOrthographicScale);
  mCam->orthographicSize = size;
  if (fCam) fCam->orthographicSize = size;
  return size != was;
}

// Without touch the board's slider drives the size; it rests at 0 (the
// whole picture) until the player moves it.
bool MainCamera::ZoomedBySlider() const {
  return !Input::isMobilePlatform() && side && side->mySlider && side->mySlider->value() > 0;
}

void MainCamera::EndZoomTipWhenClose() {
  const Camera* zoomed = fCam ? fCam : mCam;
  if (!zoomed || zoomed->orthographicSize > kCloseZoomSize) return;
  Shown::Set(zoomTutorial, false);
  if (PlayerPrefs::GetInt(kZoomedKey) != 1) PlayerPrefs::SetInt(kZoomedKey, 1);
}
