/*
 * Brings a photo from the gallery picker or a dropped file into the creator. Both routes end in
 * OnImagePicked, which decodes the file first and switches screens only on success.
 */
#include "library/photo_pick.h"

#include <memory>

#include "creator/main_creater.h"
#include "library/footer_parts.h"
#include "platform/core/log.h"
#include "platform/device/gallery_picker.h"
#include "platform/images/image_codec.h"
#include "platform/scene/game_object.h"
#include "services/shown.h"
#include "services/toast.h"

namespace {

constexpr int kCreationsTab = 3;
constexpr float kToastSeconds = 1.5f;

}  // namespace

void PhotoPick::PickImage(int maxSize) {
  const engine::GalleryPicker::Permission permission = engine::GalleryPicker::Request(
      [this, maxSize](const std::string& path) { OnImagePicked(path, maxSize); }, "Select a PNG image", "image/png");
  engine::Log::Info(std::string("Permission result: ") + engine::GalleryPicker::PermissionName(permission));
}

void PhotoPick::OnImagePicked(const std::string& path, int maxSize) {
  engine::Log::Info("Image path: " + path);
  // An empty path ends here without a toast, leaving the screens as they are.
  if (path.empty()) return;
  engine::ImageLimits limits = engine::ImageLimits::Photo();
  // maxSize can only tighten the bound: if the photo limit were 4000, 1024 would lower it and 8000
  // would not raise it. Zero and -1 leave it alone.
  if (maxSize > 0) limits.maxSide = std::min(limits.maxSide, maxSize);
  std::optional<engine::Texture> photo = engine::ImageCodec::DecodeFile(path, limits);
  if (!photo) {
    engine::Log::Warning("Couldn't load texture from " + path);
    if (Toast::instance) Toast::instance->ShowMessage("Couldn't load texture", kToastSeconds);
    return;
  }
  Shown::Set(parts_.createListObjs, false);
  Shown::Set(parts_.makeScreen, true);  // resets the creator
  // Must follow showing the screen, whose reset would otherwise come after the photo was loaded.
  if (parts_.mOc) parts_.mOc->LoadImage(std::make_shared<engine::Texture>(std::move(*photo)));
}

bool PhotoPick::TakeDroppedPhoto(const std::string& path) {
  const bool creationsShown = parts_.tabsView[kCreationsTab] && parts_.tabsView[kCreationsTab]->activeInHierarchy();
  if (!creationsShown) return false;
  OnImagePicked(path, -1);
  return true;
}
