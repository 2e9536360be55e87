/*
 * Times the codec on one 200 × 200 picture, purely in memory, with no engine or window. The
 * picture comes out the same on every call, and each benchmark makes its input before its loop, so
 * only the decode or the encode itself is timed.
 */
#include <benchmark/benchmark.h>

#include "platform/images/image_codec.h"

namespace {

using engine::Color32;
using engine::Texture;

// 200 × 200 pixel art: sky, sun, hills, a house with a window and door —
// flat colours with hard edges, like the game's pictures.
Texture PixelArtPicture() {
  constexpr int kSide = 200;
  Texture picture(kSide, kSide);
  const Color32 sky{120, 190, 240, 255}, sun{250, 210, 60, 255}, hill{70, 160, 80, 255}, wall{220, 120, 90, 255},
      roof{140, 50, 50, 255}, glass{200, 230, 255, 255}, door{90, 60, 40, 255};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      Color32 colour = sky;
      const int sunX = x - 150, sunY = y - 160;
      // Shapes are painted back to front, a later match replacing an earlier one, so the window
      // and door must come after the wall.
      if (sunX * sunX + sunY * sunY < 18 * 18) colour = sun;
      // The ridge zigzags every 80 columns: x = 20 fills the rows below 60 + 20 / 2 = 70, x = 40
      // those below 80, x = 60 again those below 70.
      if (y < 60 + (x % 80 < 40 ? x % 40 : 40 - x % 40) / 2) colour = hill;
      if (x >= 50 && x < 120 && y >= 40 && y < 100) colour = wall;
      if (y >= 100 && y < 130 && x >= 40 + (y - 100) && x < 130 - (y - 100)) colour = roof;
      if (x >= 60 && x < 80 && y >= 70 && y < 88) colour = glass;
      if (x >= 92 && x < 108 && y >= 40 && y < 70) colour = door;
      picture.SetPixel32(x, y, colour);
    }
  }
  return picture;
}

void BM_PngDecode200(benchmark::State& state) {
  const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(PixelArtPicture());
  for (auto _ : state) {
    auto texture = engine::ImageCodec::Decode(png);
    benchmark::DoNotOptimize(texture);
  }
  state.counters["png_bytes"] = static_cast<double>(png.size());
  // Counts raw RGBA bytes, 160,000 a picture, not the PNG's size, so the rates of both directions
  // compare.
  state.SetBytesProcessed(state.iterations() * 200 * 200 * 4);
}
BENCHMARK(BM_PngDecode200);

void BM_PngEncode200(benchmark::State& state) {
  const Texture picture = PixelArtPicture();
  for (auto _ : state) {
    auto png = engine::ImageCodec::EncodePng(picture);
    benchmark::DoNotOptimize(png);
  }
  state.SetBytesProcessed(state.iterations() * 200 * 200 * 4);
}
BENCHMARK(BM_PngEncode200);

}  // namespace
