#include "platform/images/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
  ImageFormat format;
  int64_t width = 0;
  int64_t height = 0;
};

uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         uint32_t{bytes[at + 3]};
}

uint16_t ReadBigEndian16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const uint8_t> bytes) {
  return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool IsJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Walks the chunk list up to IEND: libpng reports a cut-off file only as a
// warning, so the walk is what tells a truncated download apart.
std::optional<ImageHeader> ReadPngHeader(std::span<const uint8_t> bytes, std::string& why) {
  constexpr size_t kChunkOverhead = 12;  // length, type, CRC
  size_t at = sizeof kPngSignature;
  std::optional<ImageHeader> header;
  while (at + kChunkOverhead <= bytes.size()) {
    const uint32_t length = ReadBigEndian32(bytes, at);
    const bool ihdr = std::memcmp(&bytes[at + 4], "IHDR", 4) == 0;
    if (!header && !ihdr) break;
    if (length > bytes.size() - at - kChunkOverhead) break;
    if (ihdr) {
      if (length != 13) break;
      header = ImageHeader{ImageFormat::Png, ReadBigEndian32(bytes, at + 8), ReadBigEndian32(bytes, at + 12)};
    }
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return header;
    at += kChunkOverhead + length;
  }
  why = header ? "PNG is truncated" : "PNG header is missing or malformed";
  return std::nullopt;
}

bool IsStartOfFrame(uint8_t marker) {
  // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC) which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The JPEG decoder pads a cut-off file with grey instead of failing, so the
// end marker is looked for here. Compressed data escapes every 0xFF, so after
// the frame header the pair FF D9 only appears as that marker.
bool HasEndOfImage(std::span<const uint8_t> afterFrameHeader) {
  constexpr uint8_t kEndOfImage[] = {0xFF, 0xD9};
  return std::search(afterFrameHeader.begin(), afterFrameHeader.end(), std::begin(kEndOfImage),
                     std::end(kEndOfImage)) != afterFrameHeader.end();
}

std::optional<ImageHeader> ReadJpegHeader(std::span<const uint8_t> bytes, std::string& why) {
  size_t at = 2;
  while (at < bytes.size()) {
    if (bytes[at] != 0xFF) break;
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;  // fill bytes
    if (at >= bytes.size()) break;
    const uint8_t marker = bytes[at++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no payload
    if (marker == 0xD9 || marker == 0xDA) {
      why = "JPEG has no frame header";
      return std::nullopt;
    }
    if (at + 2 > bytes.size()) break;
    const uint16_t length = ReadBigEndian16(bytes, at);
    if (length < 2) break;
    if (IsStartOfFrame(marker)) {
      if (length < 7 || at + 7 > bytes.size()) break;
      if (!HasEndOfImage(bytes.subspan(at))) {
        why = "JPEG is truncated";
        return std::nullopt;
      }
      return ImageHeader{ImageFormat::Jpeg, ReadBigEndian16(bytes, at + 5), ReadBigEndian16(bytes, at + 3)};
    }
    at += length;
  }
  why = "JPEG header is truncated or malformed";
  return std::nullopt;
}

std::string SizeText(int64_t width, int64_t height) { return std::to_string(width) + "x" + std::to_string(height); }

std::optional<ImageHeader> ReadHeader(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string& why) {
  if (bytes.empty()) {
    why = "no data";
    return std::nullopt;
  }
  if (bytes.size() > INT_MAX) {
    why = "file is too large";
    return std::nullopt;
  }
  std::optional<ImageHeader> header;
  if (IsPng(bytes)) {
    header = ReadPngHeader(bytes, why);
  } else if (IsJpeg(bytes)) {
    header = ReadJpegHeader(bytes, why);
  } else {
    why = "not a PNG or JPEG";
    return std::nullopt;
  }
  if (!header) return std::nullopt;
  if (header->width <= 0 || header->height <= 0) {
    why = "image has no pixels";
    return std::nullopt;
  }
  if (header->width > limits.maxSide || header->height > limits.maxSide ||
      header->width * header->height > limits.maxPixels) {
    why = "image is " + SizeText(header->width, header->height) + ", over the size limit";
    return std::nullopt;
  }
  return header;
}

// SDL_image loads its codec libraries on first use and that set-up is not
// thread-safe; doing it once up front lets worker threads decode freely.
void InitDecoders() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The format's own loader, never IMG_Load or IMG_LoadTyped_RW: those sniff
// the content and take the first format that matches, whatever the type says,
// so a JPEG header followed by an SVG document would be drawn as the SVG at
// any size it declares. These two run libpng and libjpeg and nothing else.
SDL_Surface* LoadAs(ImageFormat format, SDL_RWops* source) {
  return format == ImageFormat::Png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
}

std::optional<Texture> DecodeWithSdl(std::span<const uint8_t> bytes, const ImageHeader& header, std::string& why) {
  InitDecoders();
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* decoded = source ? LoadAs(header.format, source) : nullptr;
  if (source) SDL_RWclose(source);
  if (!decoded) {
    why = std::string("decoder failed: ") + SDL_GetError();
    return std::nullopt;
  }
  // The header was checked against the limits; the pixels must be what it said.
  if (decoded->w != header.width || decoded->h != header.height) {
    why =
        "decoded " + SizeText(decoded->w, decoded->h) + " but the header says " + SizeText(header.width, header.height);
    SDL_FreeSurface(decoded);
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    why = std::string("decoder failed: ") + SDL_GetError();
    return std::nullopt;
  }
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  std::vector<uint8_t> pixels(rowBytes * rgba->h);
  const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(&pixels[row * rowBytes], rows + static_cast<size_t>(row) * rgba->pitch, rowBytes);
  }
  Texture texture = Texture::FromTopDownRgba(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return texture;
}

// An SDL stream that appends to a byte vector, for encoding into memory.
struct VectorSink {
  std::vector<uint8_t> bytes;
  size_t position = 0;

  static VectorSink& Of(SDL_RWops* stream) { return *static_cast<VectorSink*>(stream->hidden.unknown.data1); }

  static Sint64 Size(SDL_RWops* stream) { return static_cast<Sint64>(Of(stream).bytes.size()); }
  static Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
    VectorSink& sink = Of(stream);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink.position : sink.bytes.size();
    if (base + offset < 0) return SDL_SetError("seek before start");
    sink.position = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(sink.position);
  }
  static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  static size_t Write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    VectorSink& sink = Of(stream);
    const size_t length = size * count;
    if (sink.bytes.size() < sink.position + length) sink.bytes.resize(sink.position + length);
    std::memcpy(&sink.bytes[sink.position], data, length);
    sink.position += length;
    return count;
  }
  static int Close(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
  }

  SDL_RWops* Open() {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->size = Size;
    stream->seek = Seek;
    stream->read = Read;
    stream->write = Write;
    stream->close = Close;
    stream->hidden.unknown.data1 = this;
    return stream;
  }
};

}  // namespace

std::optional<Texture> ImageCodec::Decode(std::span<const uint8_t> bytes, std::string* failure, ImageLimits limits) {
  std::string why;
  std::optional<Texture> texture;
  if (auto header = ReadHeader(bytes, limits, why)) texture = DecodeWithSdl(bytes, *header, why);
  if (!texture) {
    if (failure) {
      *failure = why;
    } else {
      Log::Warning("Image not decoded: " + why);
    }
  }
  return texture;
}

std::optional<Texture> ImageCodec::DecodeFile(const std::filesystem::path& path, ImageLimits limits) {
  // No image within the limits needs a file twice the size of its raw pixels,
  // so a larger file is refused before it is read into memory.
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > static_cast<uintmax_t>(limits.maxPixels) * 4 * 2) {
    Log::Warning("Image " + path.string() + " not decoded: the file is " + std::to_string(size) +
                 " bytes, more than any image within the size limit");
    return std::nullopt;
  }
  const auto bytes = DataFolder::ReadAll(path);
  if (!bytes) return std::nullopt;
  std::string why;
  auto texture = Decode(*bytes, &why, limits);
  if (!texture) Log::Warning("Image " + path.string() + " not decoded: " + why);
  return texture;
}

std::vector<uint8_t> ImageCodec::EncodePng(const Texture& texture) {
  if (texture.empty()) {
    Log::Warning("PNG not encoded: the texture is empty");
    return {};
  }
  // SDL wants a mutable pointer but only reads the pixels when saving.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.TopDownRgba()), texture.width(), texture.height(),
                                         32, texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
  VectorSink sink;
  SDL_RWops* stream = surface ? sink.Open() : nullptr;
  const bool saved = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!saved) {
    Log::Error(std::string("PNG not encoded: ") + SDL_GetError());
    return {};
  }
  return std::move(sink.bytes);
}

}  // namespace engine
