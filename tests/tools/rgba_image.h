#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

// A decoded picture as 8-bit RGBA pixels, row by row from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<engine::Color32> pixels;

  const engine::Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  static std::optional<RgbaImage> FromFile(const std::filesystem::path& file);
  static std::optional<RgbaImage> FromBytes(const std::string& bytes);
};
