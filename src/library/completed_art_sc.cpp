/*
 * Sets up the view once: later enablings return at the flag, and an object that is not wired is
 * skipped.
 */
#include "library/completed_art_sc.h"

#include "controls/main_camera.h"
#include "platform/rendering/camera.h"
#include "platform/scene/game_object.h"

void CompletedArtSc::OnEnable() {
  if (setUp_) return;
  setUp_ = true;
  if (loadingCanvas && loadingCanvas->activeSelf()) loadingCanvas->SetActive(false);
  if (botButtns && botButtns->activeSelf()) botButtns->SetActive(false);
  if (newText && !newText->activeSelf()) newText->SetActive(true);
  if (oldText && oldText->activeSelf()) oldText->SetActive(false);
  if (!cam) return;
  if (MainCamera* controller = cam->GetComponent<MainCamera>()) {
    if (auto* camera = cam->GetComponent<engine::Camera>()) camera->orthographicSize = controller->startSize;
  }
  // The position is reset even without a MainCamera; only the size needs its startSize.
  cam->transform().SetPosition({0, 0, -10});
}
