#include "platform/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/data_folder.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// 16 × 12: four flat quadrants with hard edges, so JPEG keeps them recognisable.
Texture Quadrants() {
  Texture texture(16, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool right = x >= 8, top = y >= 6;
      texture.SetPixel32(x, y, right ? (top ? Color32{255, 255, 255, 255} : Color32{0, 0, 255, 255})
                                     : (top ? Color32{0, 255, 0, 255} : Color32{255, 0, 0, 255}));
    }
  }
  return texture;
}

Bytes SaveJpeg(const Texture& texture, const std::filesystem::path& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.TopDownRgba()),
                                                            texture.width(), texture.height(), 32,
                                                            texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
  EXPECT_EQ(IMG_SaveJPG_RW(surface, SDL_RWFromFile(path.c_str(), "wb"), 1, 95), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
  return DataFolder::ReadAll(path).value_or(Bytes{});
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void PutBigEndian32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Rewrites the IHDR size of a real PNG with a valid CRC, as a hostile file would.
Bytes WithPngSize(Bytes png, uint32_t width, uint32_t height) {
  PutBigEndian32(png, 16, width);
  PutBigEndian32(png, 20, height);
  PutBigEndian32(png, 29, Crc32(&png[12], 17));  // type + 13 data bytes
  return png;
}

Bytes WithJpegSize(Bytes jpeg, uint16_t width, uint16_t height) {
  for (size_t at = 2; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
      jpeg[at + 5] = height >> 8, jpeg[at + 6] = height & 0xFF;
      jpeg[at + 7] = width >> 8, jpeg[at + 8] = width & 0xFF;
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Prefix(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); }

bool Near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40 && a.a == b.a;
}

class ImageCodecTest : public ::testing::Test {
 protected:
  tests::ScratchFolder folder_;
};

TEST_F(ImageCodecTest, PngRoundTripKeepsEveryPixelAndTheOrientation) {
  Texture original = Quadrants();
  original.SetPixel32(0, 0, Color32{10, 20, 30, 0});    // fully transparent, colour kept
  original.SetPixel32(15, 11, Color32{1, 2, 3, 128});  // half transparent
  const Bytes png = ImageCodec::EncodePng(original);
  ASSERT_FALSE(png.empty());
  const auto decoded = ImageCodec::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 16);
  EXPECT_EQ(decoded->height(), 12);
  EXPECT_EQ(decoded->GetPixels32(), original.GetPixels32());
}

TEST_F(ImageCodecTest, JpegDecodesWhateverTheFileIsCalled) {
  const Texture original = Quadrants();
  SaveJpeg(original, folder_ / "photo.png");
  const auto decoded = ImageCodec::DecodeFile(folder_ / "photo.png");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 16);
  EXPECT_EQ(decoded->height(), 12);
  for (auto [x, y] : {std::pair{2, 2}, {13, 2}, {2, 9}, {13, 9}}) {
    EXPECT_TRUE(Near(decoded->GetPixel32(x, y), original.GetPixel32(x, y))) << x << "," << y;
  }
}

TEST_F(ImageCodecTest, PalettePngBecomesRgba) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
  ASSERT_TRUE(surface);
  const SDL_Color colours[] = {{200, 10, 10, 255}, {10, 10, 200, 255}};
  SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
  static_cast<uint8_t*>(surface->pixels)[0] = 1;
  static_cast<uint8_t*>(surface->pixels)[1] = 0;
  const auto path = folder_ / "indexed.png";
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);

  const auto decoded = ImageCodec::DecodeFile(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetPixel32(0, 0), (Color32{10, 10, 200, 255}));
  EXPECT_EQ(decoded->GetPixel32(1, 0), (Color32{200, 10, 10, 255}));
}

TEST_F(ImageCodecTest, BadInputIsRefusedWithOneLineSayingWhy) {
  const Bytes png = ImageCodec::EncodePng(Quadrants());
  const Bytes jpeg = SaveJpeg(Quadrants(), folder_ / "q.jpg");
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  Bytes damagedPng = png;
  damagedPng[png.size() / 2] ^= 0x5A;  // inside the pixel data: its checksum no longer matches
  Bytes damagedJpegMarkers = jpeg;
  damagedJpegMarkers[2] = 0x00;

  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "no data"},
      {"text", Text("hello, not a picture"), "not a PNG or JPEG"},
      {"html page", Text("<!DOCTYPE html><html><body>Not found</body></html>"), "not a PNG or JPEG"},
      {"gif", Text("GIF89a\x01\x00\x01\x00\x00\x00\x00;"), "not a PNG or JPEG"},
      {"png signature only", Prefix(png, 8), "header"},
      {"png cut in half", Prefix(png, png.size() / 2), "truncated"},
      {"png without its end chunk", Prefix(png, png.size() - 12), "truncated"},
      {"png with damaged pixels", damagedPng, "decoder failed"},
      {"png claiming zero width", WithPngSize(png, 0, 12), "no pixels"},
      {"png side over the limit", WithPngSize(png, ImageCodec::kMaxImageSide + 1, 1), "size limit"},
      {"png too many pixels", WithPngSize(png, 5000, 5000), "size limit"},
      {"png claiming 2^31 pixels a side", WithPngSize(png, 0x7FFFFFFF, 0x7FFFFFFF), "size limit"},
      {"jpeg start only", Prefix(jpeg, 3), "JPEG"},
      {"jpeg cut before its frame header", Prefix(jpeg, 30), "JPEG"},
      {"jpeg with broken markers", damagedJpegMarkers, "JPEG"},
      {"jpeg cut in half", Prefix(jpeg, jpeg.size() / 2), "JPEG is truncated"},
      {"jpeg without its end marker", Prefix(jpeg, jpeg.size() - 2), "JPEG is truncated"},
      {"jpeg too many pixels", WithJpegSize(jpeg, 6000, 6000), "size limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tests::LogCapture log;
    EXPECT_FALSE(ImageCodec::Decode(c.bytes));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << log.text();
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
}

TEST_F(ImageCodecTest, FailureReasonCanBeTakenInsteadOfLogged) {
  tests::LogCapture log;
  std::string why;
  EXPECT_FALSE(ImageCodec::Decode(Text("<html>"), &why));
  EXPECT_EQ(why, "not a PNG or JPEG");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ImageCodecTest, UnreadableFileIsRefused) {
  tests::LogCapture log;
  EXPECT_FALSE(ImageCodec::DecodeFile(folder_ / "missing.png"));
  EXPECT_EQ(log.lines().size(), 1u) << log.text();

  ASSERT_TRUE(DataFolder::WriteAll(folder_ / "page.png", std::string_view("<html></html>")));
  tests::LogCapture second;
  EXPECT_FALSE(ImageCodec::DecodeFile(folder_ / "page.png"));
  ASSERT_EQ(second.lines().size(), 1u) << second.text();
  EXPECT_NE(second.lines()[0].find("page.png"), std::string::npos);
}

TEST_F(ImageCodecTest, EmptyTextureIsNotEncoded) {
  tests::LogCapture log;
  EXPECT_TRUE(ImageCodec::EncodePng(Texture()).empty());
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
