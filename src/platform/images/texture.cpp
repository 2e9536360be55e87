/*
 * Keeps pixels in a top-first byte buffer while callers count rows from the bottom, so pixel
 * reads, pixel writes and row copies go through OffsetOf, which does the flip. Edits renew a
 * version number drawn from one process-wide counter. A single-pixel write also widens a changed
 * rectangle, whereas bulk writes call MarkChanged, which gives up on the rectangle. Resizing reads
 * this texture and fills a separate buffer.
 */
#include "platform/images/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

uint64_t Texture::Version::Next() {
  // Counts from 1, so 0 is free to mean that no version matches. Being atomic, it hands out
  // distinct numbers even to textures made on several threads.
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

// The buffer is sized from the clamped members, not the arguments, which works because width_ and
// height_ are declared before rgba_.
Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rgba_(static_cast<size_t>(width_) * height_ * 4) {}

Texture::Texture(int width, int height, std::span<const Color32> pixels) : Texture(width, height) {
  SetPixels32(pixels);
}

Texture Texture::FromTopDownRgba(int width, int height, const std::vector<uint8_t>& rgba) {
  return FromTopDownRgba(width, height, Bytes(rgba.begin(), rgba.end()));
}

Texture Texture::FromTopDownRgba(int width, int height, Bytes rgba) {
  // The pixels are taken over without a transparent buffer made first: for
  // a photo that buffer alone would double what decoding it costs.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return Texture(width, height);
  Texture texture;
  texture.width_ = width;
  texture.height_ = height;
  texture.rgba_ = std::move(rgba);
  return texture;
}

Color32 Texture::GetPixel32(int x, int y) const {
  // An empty texture has no pixel to read, and its upper clamp limit could be -1, below the lower
  // one.
  if (empty()) return {};
  const uint8_t* p = &rgba_[OffsetOf(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1))];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[OffsetOf(x, y)];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
  // Stored rows run downwards: with height 10, y = 0 is row 9, so the rectangle gets top 9 and
  // bottom 10.
  const int row = height_ - 1 - y;
  if (changed_.empty()) {
    changed_ = {x, row, x + 1, row + 1};
  } else {
    changed_ = {std::min(changed_.left, x), std::min(changed_.top, row), std::max(changed_.right, x + 1),
                std::max(changed_.bottom, row + 1)};
  }
  // changedFrom_ is left alone, so the rectangle goes on covering the edits since that version.
  version_.Renew();
}

std::vector<Color32> Texture::GetPixels32() const {
  static_assert(sizeof(Color32) == 4);
  std::vector<Color32> pixels(static_cast<size_t>(width_) * height_);
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&pixels[static_cast<size_t>(y) * width_], &rgba_[OffsetOf(0, y)], rowBytes);
  }
  return pixels;
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) return false;
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&rgba_[OffsetOf(0, y)], &pixels[static_cast<size_t>(y) * width_], rowBytes);
  }
  MarkChanged();
  return true;
}

void Texture::Fill(Color32 color) {
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = color.r;
    rgba_[i + 1] = color.g;
    rgba_[i + 2] = color.b;
    rgba_[i + 3] = color.a;
  }
  MarkChanged();
}

Texture Texture::Resized(int width, int height) const {
  Texture result(width, height);
  result.filter = filter;
  if (empty() || result.empty()) return result;
  ResizeRows(result.width_, result.height_, result.rgba_.data(), 0, result.height_);
  return result;
}

void Texture::ResizeRows(int width, int height, uint8_t* result, int first, int last) const {
  // Source columns and rows per result column and row.
  const float xOrient = static_cast<float>(width_) / static_cast<float>(width);
  const float yOrient = static_cast<float>(height_) / static_cast<float>(height);
  const int64_t pixels = static_cast<int64_t>(width_) * height_;
  for (int y = first; y < last; ++y) {
    // The index into the pixels listed from the bottom row, in single
    // precision, then found in the top-down bytes.
    const float base =
        static_cast<float>(static_cast<int64_t>(width_) * static_cast<int64_t>(yOrient * static_cast<float>(y)));
    uint8_t* out = result + static_cast<size_t>(height - 1 - y) * width * 4;
    for (int x = 0; x < width; ++x) {
      // Shrinking 4 × 4 to 2 × 2, result pixel (1, 1) has base 4 × 2 = 8 and s = 2 + 8 = 10, which
      // is row 2, column 2.
      int64_t s = static_cast<int64_t>(xOrient * static_cast<float>(x) + base);
      s = std::clamp<int64_t>(s, 0, pixels - 1);  // single precision may round past the last pixel
      const int row = static_cast<int>(s / width_), column = static_cast<int>(s % width_);
      std::memcpy(out + static_cast<size_t>(x) * 4, &rgba_[OffsetOf(column, row)], 4);
    }
  }
}

}  // namespace engine
