// Image bytes as a web store or a cached file could hand them over. A decoded
// image is within the limits it was decoded for, with every pixel present,
// and no decoder ever asks for much more memory than the limits allow: a few
// kilobytes must never turn into gigabytes.
#include <SDL2/SDL.h>

#include <atomic>

#include "fuzz_support.h"
#include "platform/images/image_codec.h"

namespace {

// The largest single block a decode within the photo bound may take: its
// RGBA pixels and a converted copy fit well inside.
constexpr size_t kMostBytes = 3 * static_cast<size_t>(engine::bounds::kPhotoPixels) * 4;

SDL_malloc_func sdlMalloc;
SDL_calloc_func sdlCalloc;
SDL_realloc_func sdlRealloc;
SDL_free_func sdlFree;

void CheckSize(size_t size) {
  fuzz::Check(size <= kMostBytes, "a decoder asked for more memory than any image within the limits needs");
}
void* Malloc(size_t size) { return CheckSize(size), sdlMalloc(size); }
void* Calloc(size_t count, size_t size) { return CheckSize(count * size), sdlCalloc(count, size); }
void* Realloc(void* old, size_t size) { return CheckSize(size), sdlRealloc(old, size); }

// SDL and its image loaders allocate through these; libpng and libjpeg use
// malloc itself, which libFuzzer watches with -malloc_limit_mb.
void WatchSdlAllocations() {
  static const bool once = [] {
    SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, sdlFree);
    return true;
  }();
  (void)once;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  WatchSdlAllocations();
  const std::span<const uint8_t> bytes(data, size);
  // The first byte picks the limits, so both callers' paths are explored.
  const engine::ImageLimits limits = size > 0 && (data[0] & 1) ? engine::ImageLimits::Photo() : engine::ImageLimits{};
  std::string why;
  const auto image = engine::ImageCodec::Decode(bytes, &why, limits);
  if (!image) {
    fuzz::Check(!why.empty(), "an image was refused without a reason");
    return 0;
  }
  fuzz::Check(!image->empty(), "an empty image was decoded");
  fuzz::Check(image->width() <= limits.maxSide && image->height() <= limits.maxSide, "a side over the limit");
  fuzz::Check(static_cast<int64_t>(image->width()) * image->height() <= limits.maxPixels, "pixels over the limit");
  fuzz::Check(image->ByteSize() == static_cast<size_t>(image->width()) * image->height() * 4,
              "the pixels do not fill the image");
  // Only PNG and JPEG decode, told by their signatures.
  const bool png = size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
  const bool jpeg = size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
  fuzz::Check(png || jpeg, "something other than a PNG or JPEG decoded");
  // What the game writes back reads the same.
  const auto again = engine::ImageCodec::Decode(engine::ImageCodec::EncodePng(*image), &why, limits);
  fuzz::Check(again && again->GetPixels32() == image->GetPixels32(),
              "a decoded image did not survive a PNG round trip");
  return 0;
}
