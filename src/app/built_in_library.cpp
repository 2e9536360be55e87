#include "app/built_in_library.h"

#include <memory>

#include "library/main_controller.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/storage/assets.h"
#include "services/built_in_pictures.h"
#include "services/picture_titles.h"

namespace {

std::shared_ptr<engine::Texture> Decoded(const std::filesystem::path& path) {
  auto image = engine::ImageCodec::DecodeFile(path);  // says why when it fails
  return image ? std::make_shared<engine::Texture>(std::move(*image)) : nullptr;
}

}  // namespace

void BuiltInLibrary::Fill(MainController& c) {
  const auto pictures = tessera::BuiltInPictures::Load(engine::Assets::Root());
  const size_t count = pictures.empty() ? 0 : static_cast<size_t>(pictures.back().index) + 1;
  c.coloredSprites.assign(count, nullptr);
  c.noColoredSprites.assign(count, nullptr);
  c.builtInNames.assign(count, {});
  c.toChallenge.assign(count, false);
  for (const auto& picture : pictures) {
    const size_t i = static_cast<size_t>(picture.index);
    c.coloredSprites[i] = Decoded(picture.colorPath);
    c.noColoredSprites[i] = Decoded(picture.grayPath);
    c.builtInNames[i] = picture.name;
    c.toChallenge[i] = picture.challenge;
    PictureTitles::Set(picture.name, picture.title);
  }
}
