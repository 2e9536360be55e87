#include "app/built_in_opener.h"

#include <algorithm>
#include <memory>

#include "library/main_controller.h"
#include "platform/assets.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "services/built_in_pictures.h"

namespace {

std::shared_ptr<engine::Texture> Decoded(const std::filesystem::path& path) {
  auto image = engine::ImageCodec::DecodeFile(path);
  return image ? std::make_shared<engine::Texture>(std::move(*image)) : nullptr;
}

}  // namespace

bool BuiltInOpener::Open(const std::string& name, MainController& controller) {
  const auto pictures = tessera::BuiltInPictures::Load(engine::Assets::Root());
  const auto found = std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.name == name; });
  if (found == pictures.end()) {
    engine::Log::Error("Cannot open the picture \"" + name + "\": there is no built-in picture of that name");
    return false;
  }
  return controller.OpenPicture(name, Decoded(found->colorPath), Decoded(found->grayPath), nullptr);
}
