#include "app/picture_opener.h"

#include <algorithm>
#include <memory>

#include "library/built_in_source.h"
#include "library/main_controller.h"
#include "platform/core/log.h"
#include "platform/images/texture.h"
#include "services/c_utils.h"
#include "services/saved_state.h"

namespace {

std::shared_ptr<engine::Texture> Cached(const std::string& fileName) {
  std::shared_ptr<engine::Texture> picture;
  CUtils::LoadFromLocal([&picture](std::shared_ptr<engine::Texture> loaded) { picture = std::move(loaded); },
                        CUtils::GetLocalPath(fileName));
  return picture;
}

}  // namespace

bool PictureOpener::Open(const std::string& name, MainController& controller) {
  if (const std::string why = CUtils::PictureNameProblem(name); !why.empty()) {
    engine::Log::Error("Cannot open the picture: its name cannot be used: " + why);
    return false;
  }
  const auto& names = controller.builtInNames;
  if (const auto found = std::find(names.begin(), names.end(), name); found != names.end()) {
    const size_t i = static_cast<size_t>(found - names.begin());
    if (controller.builtInSource)
      controller.builtInSource->Fill(i, controller.coloredSprites, controller.noColoredSprites);
    return controller.OpenPicture(name, controller.coloredSprites[i], controller.noColoredSprites[i], nullptr);
  }
  auto color = Cached(saved_state::ColorImageFile(name));
  auto gray = Cached(saved_state::GrayImageFile(name));
  if (!color || !gray) {
    engine::Log::Error("Cannot open the picture \"" + name + "\": it is neither built in nor in the picture cache");
    return false;
  }
  return controller.OpenPicture(name, std::move(color), std::move(gray), nullptr);
}
