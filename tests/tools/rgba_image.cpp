/*
 * Decodes pictures through SDL_image into plain RGBA pixels, from a file or from memory. Both ways
 * end in one conversion, which turns any failure into an empty optional.
 */
#include "rgba_image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

// Takes ownership of the surface and frees it even when the conversion fails.
std::optional<RgbaImage> FromSurface(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return std::nullopt;
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are pitch bytes apart, which may exceed 4 * w because of padding.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      image.pixels[static_cast<size_t>(y) * rgba->w + x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

std::optional<RgbaImage> RgbaImage::FromFile(const std::filesystem::path& file) {
  return FromSurface(IMG_Load(file.string().c_str()));
}

std::optional<RgbaImage> RgbaImage::FromBytes(const std::string& bytes) {
  // The stream borrows the bytes without copying them; the 1 passed below makes SDL_image close
  // it.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // PNG only: the store must not get away with serving another format.
  return FromSurface(stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr);
}
