#include "controls/main_camera.h"

void MainCamera::Awake() { inst = this; }
void MainCamera::OnDestroy() {
  if (inst == this) inst = nullptr;
}
void MainCamera::OnEnable() {}
void MainCamera::OnDisable() {}
void MainCamera::OnBeginDrag() {}
void MainCamera::OnDrag() {}
void MainCamera::OnEndDrag() {}
void MainCamera::ShowSoundTutorial() {}
void MainCamera::LateUpdate() {}
void MainCamera::FixedUpdate() {}
void MainCamera::Pan() {}
void MainCamera::Glide() {}
void MainCamera::FollowPaintingTip() {}
void MainCamera::Pinch() {}
