#include "board/drawing_image.h"

#include "board/tab.h"
#include "board/unpainted_look.h"
#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/storage/data_folder.h"
#include "services/saved_state.h"

engine::Texture DrawingImage::Make(const std::vector<Tab*>& tabs, int side) {
  engine::Texture image(side, side);
  for (const Tab* tab : tabs)
    image.SetPixel32(tab->x, tab->y, tab->drawedIs ? tab->colour32() : UnpaintedLook::Of(*tab, 0));
  return image;
}

bool DrawingImage::Save(const std::string& pictureName, const engine::Texture& image) {
  const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(image);
  // Written beside the old file and renamed over it, so a crash leaves one or the other.
  const auto path = engine::DataFolder::PathFor(saved_state::DrawingImageFile(pictureName));
  if (png.empty() || path.empty() || !engine::DataFolder::WriteAll(path, png)) {
    engine::Log::Error("Board: drawing image of \"" + pictureName + "\" not saved");
    return false;
  }
  return true;
}
