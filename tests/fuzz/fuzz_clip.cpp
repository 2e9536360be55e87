// A loading clip: any bytes. An accepted clip is within the engine's image
// bounds with a sane frame rate and at least one frame, and every frame
// decodes into a texture of the clip's size (or stops the clip), twice the same.
#include <vector>

#include "fuzz_support.h"
#include "platform/core/bounds.h"
#include "platform/images/texture.h"
#include "platform/video/theora_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string error;
  auto clip = engine::TheoraClip::Open(std::vector<uint8_t>(data, data + size), error);
  if (!clip) {
    fuzz::Check(!error.empty(), "a refused clip says why");
    return 0;
  }
  fuzz::Check(clip->width() > 0 && clip->width() <= engine::bounds::kImageSide, "width within bounds");
  fuzz::Check(clip->height() > 0 && clip->height() <= engine::bounds::kImageSide, "height within bounds");
  fuzz::Check(clip->frameRate() > 0 && clip->frameRate() <= 240, "a sane frame rate");
  fuzz::Check(clip->frameCount() > 0, "at least one frame");
  engine::Texture frame;
  int decoded = 0;
  while (clip->DecodeNext(frame)) {
    fuzz::Check(frame.width() == clip->width() && frame.height() == clip->height(), "frames of the clip's size");
    ++decoded;
  }
  clip->Rewind();
  int again = 0;
  while (clip->DecodeNext(frame, false)) ++again;
  fuzz::Check(decoded == again, "a rewound clip decodes the same frames");
  return 0;
}
