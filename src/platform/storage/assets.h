#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/images/texture.h"
#include "platform/rendering/sprite.h"

namespace engine {

// The read-only files that ship with the game (pictures, UI images, sounds).
// Found, in order: the TESSERA_ASSETS environment variable, an `assets`
// folder beside the executable, the source tree the game was built from.
class Assets {
 public:
  static const std::filesystem::path& Root();
  static std::filesystem::path Path(std::string_view relative);
  // Decoded once and shared; null (and one log line) when it cannot be read.
  static std::shared_ptr<const Texture> LoadTexture(std::string_view relative);
  // A sprite of the whole image with a nine-slice border of `slice` pixels.
  static Sprite LoadSprite(std::string_view relative, float slice = 0);
};

}  // namespace engine
