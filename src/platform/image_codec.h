#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/texture.h"

namespace engine {

// PNG and JPEG in, PNG out. The format is told by the bytes, never by a file
// name. The size is read from the header first, so a hostile file claiming
// huge dimensions is refused before any pixel memory is taken.
class ImageCodec {
 public:
  // Longest side accepted, so long panoramas still load.
  static constexpr int kMaxImageSide = 8192;
  // 64 MiB of RGBA: a 16-megapixel photo, enough for the picture creator.
  static constexpr int64_t kMaxPixels = 4096LL * 4096LL;

  // std::nullopt for empty, unknown, corrupt, truncated or oversized input.
  // The reason goes to `failure` when given, otherwise to one log line.
  static std::optional<Texture> Decode(std::span<const uint8_t> bytes, std::string* failure = nullptr);
  static std::optional<Texture> DecodeFile(const std::filesystem::path& path);

  // Empty (with a log line) only if the encoder fails or the texture is empty.
  static std::vector<uint8_t> EncodePng(const Texture& texture);
};

}  // namespace engine
