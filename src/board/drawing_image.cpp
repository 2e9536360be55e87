#include "board/drawing_image.h"

#include <cstring>

#include "board/tab.h"
#include "board/unpainted_look.h"
#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/storage/data_folder.h"
#include "services/saved_state.h"

engine::Texture DrawingImage::Make(const std::vector<Tab*>& tabs, int side) {
  engine::Texture image(side, side);
  // Each cell's 8-bit colours written straight in: one store a cell.
  uint8_t* texels = image.data();
  for (const Tab* tab : tabs) {
    if (tab->x < 0 || tab->y < 0 || tab->x >= side || tab->y >= side) continue;
    const engine::Color32 look = tab->drawedIs ? tab->colour32() : UnpaintedLook::Of(*tab, 0);
    std::memcpy(texels + (static_cast<size_t>(side - 1 - tab->y) * side + tab->x) * 4, &look, sizeof look);
  }
  image.MarkChanged();
  return image;
}

bool DrawingImage::Save(const std::string& pictureName, const engine::Texture& image) {
  const std::vector<uint8_t> png = engine::ImageCodec::EncodePngQuickly(image);
  // Written beside the old file and renamed over it, so a crash leaves one or the other.
  const auto path = engine::DataFolder::PathFor(saved_state::DrawingImageFile(pictureName));
  if (png.empty() || path.empty() || !engine::DataFolder::WriteAll(path, png)) {
    engine::Log::Error("Board: drawing image of \"" + pictureName + "\" not saved");
    return false;
  }
  return true;
}
