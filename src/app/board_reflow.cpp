/*
 * Compares the board canvas's size each frame with the last one seen and, on a change while the
 * board shows, lays the board out again and then puts the camera back in place.
 */
#include "app/board_reflow.h"

#include <cmath>

#include "board/palette_bar.h"
#include "board/side.h"
#include "controls/main_camera.h"
#include "platform/core/log.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

void BoardReflow::LateUpdate() {
  if (!side || !side->myMainCanv) return;
  const engine::Rect canvas = side->myMainCanv->rect();
  const engine::Vec2 size{canvas.width, canvas.height};
  const bool changed = std::abs(size.x - laidOutFor_.x) >= 0.5f || std::abs(size.y - laidOutFor_.y) >= 0.5f;
  const bool first = laidOutFor_.x < 0;
  // Stored before the early return, so the first frame after OnEnable, told by the negative size,
  // only records what the board opened at.
  laidOutFor_ = size;
  if (!changed || first || !side->gameObject()->activeInHierarchy()) return;
  PaletteBar* bar = side->botDownButts;
  // Asked before Relayout, as a new width can move the colour to another page.
  const int keep = bar ? bar->ColourInView() : 0;
  side->Relayout();
  if (bar) bar->ShowPageOf(keep);
  if (!camera || !camera->isActiveAndEnabled() || !side->mCam) return;
  engine::Transform& view = side->mCam->transform();
  const engine::Vec3 at = view.position();
  if (side->zoom <= 0) {
    camera->targetPosX = camera->targetPosY = 0;
  } else {
    camera->targetPosX = at.x;
    camera->targetPosY = at.y;
    camera->PanBy({0, 0});  // held inside the picture's new bounds
  }
  view.SetPosition({camera->targetPosX, camera->targetPosY, at.z});
  engine::Log::Info("Board laid out for " + std::to_string(static_cast<int>(size.x)) + " x " +
                    std::to_string(static_cast<int>(size.y)));
}
