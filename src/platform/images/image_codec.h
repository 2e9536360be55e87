#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/images/texture.h"

namespace engine {

// The largest image a caller takes. Every image is held to the general bound;
// a photo from the gallery picker may be larger.
struct ImageLimits {
  int maxSide = bounds::kImageSide;
  int64_t maxPixels = bounds::kImagePixels;

  static constexpr ImageLimits Photo() { return {bounds::kPhotoSide, bounds::kPhotoPixels}; }
};

// PNG and JPEG in, PNG out. The format is told by the signature bytes, never
// by a file name, and each format goes to its own decoder only: nothing else
// (an SVG document hidden behind a JPEG header, say) is ever decoded. The size
// is read from the header first, so a file claiming huge dimensions is
// refused before any pixel memory is taken, and the decoded image must have
// exactly the header's size before its pixels are used.
class ImageCodec {
 public:
  // std::nullopt for empty, unknown, corrupt, truncated or oversized input.
  // The reason goes to `failure` when given, otherwise to one log line.
  static std::optional<Texture> Decode(std::span<const uint8_t> bytes, std::string* failure = nullptr,
                                       ImageLimits limits = {});
  static std::optional<Texture> DecodeFile(const std::filesystem::path& path, ImageLimits limits = {});

  // Empty (with a log line) only if the encoder fails or the texture is empty.
  static std::vector<uint8_t> EncodePng(const Texture& texture);
  // The same pixels at a fraction of the time, in a somewhat larger file:
  // for an image written each time the player leaves, such as a drawing in
  // progress.
  static std::vector<uint8_t> EncodePngQuickly(const Texture& texture);
};

}  // namespace engine
