#include "platform/images/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/storage/data_folder.h"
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
      texture.SetPixel32(x, y,
                         right ? (top ? Color32{255, 255, 255, 255} : Color32{0, 0, 255, 255})
                               : (top ? Color32{0, 255, 0, 255} : Color32{255, 0, 0, 255}));
    }
  }
  return texture;
}

Bytes SaveJpeg(const Texture& texture, const std::filesystem::path& path) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.TopDownRgba()), texture.width(), texture.height(),
                                         32, texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
  EXPECT_EQ(IMG_SaveJPG_RW(surface, SDL_RWFromFile(path.c_str(), "wb"), 1, 95), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
  return DataFolder::ReadAll(path).value_or(Bytes{});
}

constexpr uint8_t kPngSignatureBytes[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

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

// An SVG document that asks to be drawn far larger than its disguise claims.
constexpr std::string_view kHugeSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000\" height=\"3000\">"
    "<rect width=\"3000\" height=\"3000\" fill=\"red\"/></svg>";

void Append(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

void AppendBigEndian(Bytes& bytes, uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Start of image and a baseline frame header claiming 257 x 257, then the SVG
// document and an end marker: it passes every check a JPEG header gets, and
// holds no zero byte, so a content sniffer reading it as text finds the SVG.
Bytes JpegHeaderBeforeSvg() {
  Bytes bytes = {0xFF, 0xD8, 0xFF, 0xC0, 0x01, 0x11, 0x08, 0x01, 0x01, 0x01, 0x01,
                 0x03, 0x01, 0x22, 0x01, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
  Append(bytes, kHugeSvg);
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  return bytes;
}

void AppendPngChunk(Bytes& bytes, std::string_view type, const Bytes& data) {
  AppendBigEndian(bytes, static_cast<uint32_t>(data.size()), 4);
  const size_t start = bytes.size();
  Append(bytes, type);
  bytes.insert(bytes.end(), data.begin(), data.end());
  AppendBigEndian(bytes, Crc32(&bytes[start], bytes.size() - start), 4);
}

// A PNG signature and a 16 x 16 header, the SVG document in a text chunk, and
// the end chunk: a well-formed chunk list with no pixels in it.
Bytes PngHeaderBeforeSvg() {
  Bytes bytes(std::begin(kPngSignatureBytes), std::end(kPngSignatureBytes));
  Bytes header;
  AppendBigEndian(header, 16, 4);
  AppendBigEndian(header, 16, 4);
  header.insert(header.end(), {8, 6, 0, 0, 0});
  AppendPngChunk(bytes, "IHDR", header);
  Bytes text;
  Append(text, "Comment");
  text.push_back(0);
  Append(text, kHugeSvg);
  AppendPngChunk(bytes, "tEXt", text);
  AppendPngChunk(bytes, "IEND", {});
  return bytes;
}

// Records the largest single allocation SDL and its image loaders ask for
// while alive; everything still goes to the allocator SDL had before.
class LargestSdlAllocation {
 public:
  LargestSdlAllocation() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest_ = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  size_t bytes() const { return largest_; }

 private:
  static void Note(size_t size) {
    size_t seen = largest_;
    while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
    }
  }
  static void* Malloc(size_t size) { return Note(size), malloc_(size); }
  static void* Calloc(size_t count, size_t size) { return Note(count * size), calloc_(count, size); }
  static void* Realloc(void* old, size_t size) { return Note(size), realloc_(old, size); }

  static inline SDL_malloc_func malloc_;
  static inline SDL_calloc_func calloc_;
  static inline SDL_realloc_func realloc_;
  static inline SDL_free_func free_;
  static inline std::atomic<size_t> largest_;
};

class ImageCodecTest : public ::testing::Test {
 protected:
  tests::ScratchFolder folder_;
};

TEST_F(ImageCodecTest, PngRoundTripKeepsEveryPixelAndTheOrientation) {
  Texture original = Quadrants();
  original.SetPixel32(0, 0, Color32{10, 20, 30, 0});   // fully transparent, colour kept
  original.SetPixel32(15, 11, Color32{1, 2, 3, 128});  // half transparent
  // Either encoder: the quick one trades file size only.
  for (const auto encode : {&ImageCodec::EncodePng, &ImageCodec::EncodePngQuickly}) {
    const Bytes png = encode(original);
    ASSERT_FALSE(png.empty());
    const auto decoded = ImageCodec::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 16);
    EXPECT_EQ(decoded->height(), 12);
    EXPECT_EQ(decoded->GetPixels32(), original.GetPixels32());
  }
}

TEST_F(ImageCodecTest, RgbPngBecomesOpaqueRgba) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_TRUE(surface);
  const uint8_t pixels[] = {200, 10, 20, 0, 0, 0};
  std::memcpy(surface->pixels, pixels, sizeof pixels);
  const auto path = folder_ / "rgb.png";
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);

  const auto decoded = ImageCodec::DecodeFile(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetPixel32(0, 0), (Color32{200, 10, 20, 255}));
  EXPECT_EQ(decoded->GetPixel32(1, 0), (Color32{0, 0, 0, 255}));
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
  Bytes badHeaderCrc = png;
  badHeaderCrc[29] ^= 0x01;

  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "no data"},
      {"text", Text("hello, not a picture"), "not a PNG, JPEG or WebP"},
      {"html page", Text("<!DOCTYPE html><html><body>Not found</body></html>"), "not a PNG, JPEG or WebP"},
      {"gif", Text("GIF89a\x01\x00\x01\x00\x00\x00\x00;"), "not a PNG, JPEG or WebP"},
      {"png signature only", Prefix(png, 8), "header"},
      {"png cut in half", Prefix(png, png.size() / 2), "truncated"},
      {"png without its end chunk", Prefix(png, png.size() - 12), "truncated"},
      {"png with damaged pixels", damagedPng, "decoder failed"},
      {"png claiming zero width", WithPngSize(png, 0, 12), "no pixels"},
      {"png side over the limit", WithPngSize(png, bounds::kImageSide + 1, 1), "size limit"},
      {"png over the general limit, within a photo's", WithPngSize(png, 2100, 2100), "size limit"},
      {"png too many pixels", WithPngSize(png, 5000, 5000), "size limit"},
      {"png claiming 2^31 pixels a side", WithPngSize(png, 0x7FFFFFFF, 0x7FFFFFFF), "size limit"},
      {"png claiming a side no png can have", WithPngSize(png, 0x80000000, 1), "PNG header is missing or malformed"},
      {"png whose header checksum is wrong", badHeaderCrc, "PNG header is missing or malformed"},
      {"jpeg start only", Prefix(jpeg, 3), "JPEG"},
      {"jpeg cut before its frame header", Prefix(jpeg, 30), "JPEG"},
      {"jpeg with broken markers", damagedJpegMarkers, "JPEG"},
      {"jpeg cut in half", Prefix(jpeg, jpeg.size() / 2), "JPEG is truncated"},
      {"jpeg without its end marker", Prefix(jpeg, jpeg.size() - 2), "JPEG is truncated"},
      {"jpeg too many pixels", WithJpegSize(jpeg, 6000, 6000), "size limit"},
      {"jpeg past the decoder's own largest side", WithJpegSize(jpeg, 65535, 65535), "size limit"},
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

// A few kilobytes must not make the game draw an image of any size it likes:
// the bytes behind a JPEG or PNG header go to that format's decoder only.
TEST_F(ImageCodecTest, AnSvgBehindAJpegOrPngHeaderDecodesNothingAndAllocatesLittle) {
  const std::pair<const char*, Bytes> cases[] = {{"jpeg header, svg body", JpegHeaderBeforeSvg()},
                                                 {"png header, svg body", PngHeaderBeforeSvg()}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    ASSERT_LT(bytes.size(), 4096u);
    for (const ImageLimits limits : {ImageLimits{}, ImageLimits::Photo()}) {
      tests::LogCapture log;
      std::optional<Texture> decoded;
      size_t largest = 0;
      {
        LargestSdlAllocation allocations;
        decoded = ImageCodec::Decode(bytes, nullptr, limits);
        largest = allocations.bytes();
      }
      EXPECT_FALSE(decoded) << decoded->width() << "x" << decoded->height();
      EXPECT_LT(largest, 256u * 1024) << "the decoder asked for " << largest << " bytes";
      ASSERT_EQ(log.lines().size(), 1u) << log.text();
    }
  }
}

// The same files as cached pictures, as `--open` would read them.
TEST_F(ImageCodecTest, AnSvgBehindAnImageHeaderInAFileDecodesNothing) {
  ASSERT_TRUE(DataFolder::WriteAll(folder_ / "colorImage_fox.png", JpegHeaderBeforeSvg()));
  ASSERT_TRUE(DataFolder::WriteAll(folder_ / "grayImage_fox.png", PngHeaderBeforeSvg()));
  tests::LogCapture log;
  EXPECT_FALSE(ImageCodec::DecodeFile(folder_ / "colorImage_fox.png"));
  EXPECT_FALSE(ImageCodec::DecodeFile(folder_ / "grayImage_fox.png"));
  EXPECT_EQ(log.lines().size(), 2u) << log.text();
}

// The loaders the codec calls take their own format only; IMG_Load and
// IMG_LoadTyped_RW would sniff the content instead. This holds SDL_image to it.
TEST_F(ImageCodecTest, EachLoaderDecodesItsOwnFormatOnly) {
  const Bytes png = ImageCodec::EncodePng(Quadrants());
  const Bytes jpeg = SaveJpeg(Quadrants(), folder_ / "q.jpg");
  Bytes svg;
  Append(svg, kHugeSvg);
  auto loads = [](SDL_Surface* (*loader)(SDL_RWops*), const Bytes& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = loader(source);
    SDL_RWclose(source);
    if (surface) SDL_FreeSurface(surface);
    return surface != nullptr;
  };
  EXPECT_TRUE(loads(IMG_LoadPNG_RW, png));
  EXPECT_TRUE(loads(IMG_LoadJPG_RW, jpeg));
  for (const Bytes* other : std::initializer_list<const Bytes*>{&jpeg, &svg})
    EXPECT_FALSE(loads(IMG_LoadPNG_RW, *other));
  for (const Bytes* other : std::initializer_list<const Bytes*>{&png, &svg})
    EXPECT_FALSE(loads(IMG_LoadJPG_RW, *other));
  EXPECT_FALSE(loads(IMG_LoadPNG_RW, PngHeaderBeforeSvg()));
  EXPECT_FALSE(loads(IMG_LoadJPG_RW, JpegHeaderBeforeSvg()));
}

TEST_F(ImageCodecTest, APhotoMayBeLargerThanOtherImages) {
  const Texture wide(bounds::kImageSide + 100, 2);
  const Bytes png = ImageCodec::EncodePng(wide);
  ASSERT_FALSE(png.empty());
  tests::LogCapture log;
  EXPECT_FALSE(ImageCodec::Decode(png));
  const auto photo = ImageCodec::Decode(png, nullptr, ImageLimits::Photo());
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width(), bounds::kImageSide + 100);
}

TEST_F(ImageCodecTest, AFileLargerThanAnyImageWithinTheLimitsIsNotRead) {
  const auto path = folder_ / "huge.png";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(kPngSignatureBytes), 8);
    out.seekp(static_cast<std::streamoff>(bounds::kImagePixels * 8 + 1));
    out.put(0);
  }
  tests::LogCapture log;
  EXPECT_FALSE(ImageCodec::DecodeFile(path));
  ASSERT_EQ(log.lines().size(), 1u) << log.text();
  EXPECT_NE(log.lines()[0].find("bytes, more than the"), std::string::npos) << log.text();
}

TEST_F(ImageCodecTest, FailureReasonCanBeTakenInsteadOfLogged) {
  tests::LogCapture log;
  std::string why;
  EXPECT_FALSE(ImageCodec::Decode(Text("<html>"), &why));
  EXPECT_EQ(why, "not a PNG, JPEG or WebP");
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
  EXPECT_TRUE(ImageCodec::EncodePngQuickly(Texture()).empty());
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An APP1 segment holding just the orientation tag, little- or big-endian.
Bytes ExifSegment(int orientation, bool bigEndian) {
  Bytes tiff = bigEndian ? Bytes{'M', 'M', 0, 42, 0, 0, 0, 8} : Bytes{'I', 'I', 42, 0, 8, 0, 0, 0};
  auto put16 = [&](uint16_t v) {
    if (bigEndian)
      tiff.insert(tiff.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    else
      tiff.insert(tiff.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
  };
  put16(1);       // one entry
  put16(0x0112);  // orientation
  put16(3);       // SHORT
  if (bigEndian)  // count 1 (four bytes)
    put16(0), put16(1);
  else
    put16(1), put16(0);
  put16(static_cast<uint16_t>(orientation)), put16(0);
  tiff.insert(tiff.end(), {0, 0, 0, 0});  // no next IFD
  Bytes segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  const size_t length = segment.size() - 2;
  segment[2] = static_cast<uint8_t>(length >> 8), segment[3] = static_cast<uint8_t>(length);
  return segment;
}

Bytes WithExif(const Bytes& jpeg, int orientation, bool bigEndian) {
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  const Bytes segment = ExifSegment(orientation, bigEndian);
  out.insert(out.end(), segment.begin(), segment.end());
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

class ImageCodecPhotoTest : public ::testing::Test {
 protected:
  tests::ScratchFolder folder_;
};

// The stored 16 x 12 image has green top-left, white top-right, red bottom-left
// and blue bottom-right. Each orientation says where its top-left and top-right
// corners belong when the photo is shown upright.
TEST_F(ImageCodecPhotoTest, AJpegArrivesUprightWhateverItsExifOrientation) {
  const Bytes jpeg = SaveJpeg(Quadrants(), folder_ / "q.jpg");
  enum Corner { TL, TR, BL, BR };
  struct Case {
    int orientation;
    Corner topLeftGoes, topRightGoes;
  };
  const Case cases[] = {{1, TL, TR}, {2, TR, TL}, {3, BR, BL}, {4, BL, BR},
                        {5, TL, BL}, {6, TR, BR}, {7, BR, TR}, {8, BL, TL}};
  for (const bool bigEndian : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("orientation " + std::to_string(c.orientation) + (bigEndian ? ", big-endian" : ""));
      const auto photo = ImageCodec::Decode(WithExif(jpeg, c.orientation, bigEndian), nullptr, ImageLimits::Photo());
      ASSERT_TRUE(photo);
      const bool sideways = c.orientation >= 5;
      EXPECT_EQ(photo->width(), sideways ? 12 : 16);
      EXPECT_EQ(photo->height(), sideways ? 16 : 12);
      auto at = [&](Corner corner) {
        const int x = corner == TL || corner == BL ? 1 : photo->width() - 2;
        const int y = corner == BL || corner == BR ? 1 : photo->height() - 2;
        return photo->GetPixel32(x, y);
      };
      EXPECT_TRUE(Near(at(c.topLeftGoes), {0, 255, 0, 255}));
      EXPECT_TRUE(Near(at(c.topRightGoes), {255, 255, 255, 255}));
    }
  }
}

// A print shop's JPEG: four inks, stored the way Adobe's tools write them
// (inverted, 255 = no ink), as CMYK or as YCCK.
Bytes SaveCmykJpeg(const Texture& texture, J_COLOR_SPACE stored) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(texture.width());
  info.image_height = static_cast<JDIMENSION>(texture.height());
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, stored);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(texture.width()) * 4);
  for (int y = texture.height() - 1; y >= 0; --y) {
    for (int x = 0; x < texture.width(); ++x) {
      const Color32 c = texture.GetPixel32(x, y);
      const int most = std::max({c.r, c.g, c.b, uint8_t{1}});
      // Inverted: what each ink leaves, the black ink leaving `most`.
      row[x * 4 + 0] = static_cast<uint8_t>(c.r * 255 / most);
      row[x * 4 + 1] = static_cast<uint8_t>(c.g * 255 / most);
      row[x * 4 + 2] = static_cast<uint8_t>(c.b * 255 / most);
      row[x * 4 + 3] = static_cast<uint8_t>(most);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(out, out + size);
  std::free(out);
  return bytes;
}

TEST_F(ImageCodecPhotoTest, ACmykOrYcckJpegDecodesInItsColours) {
  Texture original = Quadrants();
  for (int y = 0; y < 6; ++y) {  // a dark red quadrant: black ink too
    for (int x = 0; x < 8; ++x) original.SetPixel32(x, y, {128, 0, 0, 255});
  }
  for (const J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
    SCOPED_TRACE(stored == JCS_CMYK ? "CMYK" : "YCCK");
    for (const int orientation : {1, 6}) {
      const Bytes jpeg = WithExif(SaveCmykJpeg(original, stored), orientation, false);
      const auto photo = ImageCodec::Decode(jpeg, nullptr, ImageLimits::Photo());
      ASSERT_TRUE(photo);
      ASSERT_EQ(photo->width(), orientation == 1 ? 16 : 12);
      if (orientation != 1) continue;
      EXPECT_TRUE(Near(photo->GetPixel32(3, 3), {128, 0, 0, 255}));
      EXPECT_TRUE(Near(photo->GetPixel32(12, 3), {0, 0, 255, 255}));
      EXPECT_TRUE(Near(photo->GetPixel32(3, 9), {0, 255, 0, 255}));
      EXPECT_TRUE(Near(photo->GetPixel32(12, 9), {255, 255, 255, 255}));
    }
  }
}

TEST_F(ImageCodecPhotoTest, AnUnreadableExifLeavesThePhotoAsStored) {
  const Bytes jpeg = SaveJpeg(Quadrants(), folder_ / "q.jpg");
  Bytes broken = WithExif(jpeg, 6, false);
  broken[2 + 4 + 6 + 4] = 0xFF;  // IFD offset far past the segment
  const auto photo = ImageCodec::Decode(broken, nullptr, ImageLimits::Photo());
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width(), 16);
  const auto odd = ImageCodec::Decode(WithExif(jpeg, 9, false), nullptr, ImageLimits::Photo());
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->width(), 16) << "an orientation outside 1 to 8 is ignored";
}

TEST_F(ImageCodecPhotoTest, APhotoMayHave50MegapixelsAnd10000PixelsASide) {
  const Bytes jpeg = SaveJpeg(Quadrants(), folder_ / "q.jpg");
  struct Case {
    int width, height;
    bool withinBound;
  };
  for (const Case c : {Case{10000, 5000, true}, Case{8000, 6000, true}, Case{10001, 10, false}, Case{8000, 6251, false},
                       Case{7072, 7072, false}, Case{7071, 7071, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    std::string why;
    EXPECT_FALSE(ImageCodec::Decode(WithJpegSize(jpeg, c.width, c.height), &why, ImageLimits::Photo()))
        << "the pixels are not what the header claims";
    EXPECT_EQ(why.find("size limit") == std::string::npos, c.withinBound) << why;
  }
}

TEST_F(ImageCodecPhotoTest, TheGamesSamplePhotosDecode) {
  for (const char* name : {"chelsea.png", "coffee.png", "rocket.jpg"}) {
    const auto photo =
        ImageCodec::DecodeFile(std::filesystem::path(TESSERA_SOURCE_DIR) / "tests/photos" / name, ImageLimits::Photo());
    ASSERT_TRUE(photo) << name;
    EXPECT_GE(std::min(photo->width(), photo->height()), 300) << name;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A WebP file's RIFF header and its first chunk, with no image data after it.
Bytes WebpHeader(const char* chunk, Bytes payload, uint32_t riffExtra = 0) {
  Bytes bytes;
  Append(bytes, "RIFF");
  const uint32_t riffSize = static_cast<uint32_t>(4 + 8 + payload.size()) + riffExtra;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(riffSize >> (8 * i)));
  Append(bytes, "WEBP");
  Append(bytes, chunk);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(payload.size() >> (8 * i)));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

TEST(ImageCodecWebp, AWebpHeaderIsHeldToThePhotoBoundBeforeAnyPixelIsDecoded) {
  // Lossless: signature 0x2F, then 14 bits of width - 1 and 14 of height - 1.
  auto lossless = [](uint32_t width, uint32_t height) {
    const uint32_t bits = (width - 1) | ((height - 1) << 14);
    return WebpHeader("VP8L", {0x2F, static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                               static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24), 0, 0, 0});
  };
  // Extended: 24-bit canvas width - 1 and height - 1.
  auto extended = [](uint32_t width, uint32_t height) {
    Bytes payload{0, 0, 0, 0};
    for (uint32_t v : {width - 1, height - 1})
      for (int i = 0; i < 3; ++i) payload.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return WebpHeader("VP8X", payload);
  };
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"extended, 16000 x 16000", extended(16000, 16000), "size limit"},
      {"lossless, 16384 x 2", lossless(16384, 2), "size limit"},
      {"riff size past the end", WebpHeader("VP8L", {0x2F, 0, 0, 0, 0}, 1000), "WebP is truncated"},
      {"an unknown first chunk", WebpHeader("ABCD", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "WebP header"},
      {"within the bound, no image data", lossless(64, 64), "decoder failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(ImageCodec::Decode(c.bytes, &why, ImageLimits::Photo()));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace engine
