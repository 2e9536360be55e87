#include "platform/images/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <jpeglib.h>
// jpeglib.h first: jerror.h needs its types.
#include <jerror.h>
#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

enum class ImageFormat { Png, Jpeg, Webp };

struct ImageHeader {
  ImageFormat format;
  int64_t width = 0;
  int64_t height = 0;
};

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const uint8_t> bytes) {
  return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool IsJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// ---- PNG header, through libpng ---------------------------------------------

// libpng reads the chunks up to the image data from memory; its errors jump
// back to ReadPngInfo and its warnings are not shown.
struct PngScan {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool ranOut = false;
  bool done = false;  // png_read_info reached the image data
  // The header as the file claims it, even where libpng refused it.
  uint32_t width = 0, height = 0;
  bool sawHeader = false;

  static void Read(png_structp png, png_bytep out, size_t size) {
    auto& scan = *static_cast<PngScan*>(png_get_io_ptr(png));
    if (size > scan.bytes.size() - scan.at) {
      scan.ranOut = true;
      png_error(png, "the data ends early");
    }
    std::memcpy(out, scan.bytes.data() + scan.at, size);
    scan.at += size;
  }
  [[noreturn]] static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void OnWarning(png_structp, png_const_charp) {}
};

// libpng keeps the claimed size in `info` before it checks it (a side past
// `maxSide` or of zero pixels), so a refused size can still be named; an unset
// bit depth says no header was read at all.
void ReadPngInfo(PngScan& scan, int maxSide) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &scan, PngScan::OnError, PngScan::OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return;
  }
  if (!setjmp(png_jmpbuf(png))) {
    png_set_read_fn(png, &scan, PngScan::Read);
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_read_info(png, info);
    scan.done = true;
  }
  scan.width = png_get_image_width(png, info);
  scan.height = png_get_image_height(png, info);
  scan.sawHeader = png_get_bit_depth(png, info) != 0;
  png_destroy_read_struct(&png, &info, nullptr);
}

// The decoder stops at the last row and reads no further, so a file cut off
// after its pixels (or inside them) is told by its end chunk, which is always
// these twelve bytes.
bool HasEndChunk(std::span<const uint8_t> bytes) {
  constexpr uint8_t kEndChunk[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  // Looked for from the end, where it stands, not through the image data.
  return std::find_end(bytes.begin(), bytes.end(), std::begin(kEndChunk), std::end(kEndChunk)) != bytes.end();
}

std::optional<ImageHeader> ReadPngHeader(std::span<const uint8_t> bytes, const ImageLimits& limits, std::string& why) {
  PngScan scan{bytes};
  ReadPngInfo(scan, limits.maxSide);
  const auto side = static_cast<uint32_t>(limits.maxSide);
  // A size libpng refused is left to the size check, to be named like any other.
  const bool sizeRefused = scan.width == 0 || scan.height == 0 || scan.width > side || scan.height > side;
  if (!scan.sawHeader) {
    why = "PNG header is missing or malformed";
  } else if (scan.done ? !HasEndChunk(bytes.subspan(scan.at)) : !sizeRefused && scan.ranOut) {
    why = "PNG is truncated";
  } else if (scan.done || sizeRefused) {
    return ImageHeader{ImageFormat::Png, scan.width, scan.height};
  } else {
    why = "PNG header is missing or malformed";
  }
  return std::nullopt;
}

// ---- JPEG header, through libjpeg -------------------------------------------

struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  bool endedEarly = false;  // the data ran out and the decoder went on with grey
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* failure = reinterpret_cast<JpegFailure*>(info->err);
  info->err->format_message(info, failure->message);
  std::longjmp(failure->jump, 1);
}

// Warnings are not shown; running out of data is one, and fails the decode:
// a header claiming more pixels than the data holds would otherwise give an
// image of grey padding.
void OnJpegMessage(j_common_ptr info, int level) {
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
    reinterpret_cast<JpegFailure*>(info->err)->endedEarly = true;
}

void UseFailure(jpeg_decompress_struct& info, JpegFailure& failure) {
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = OnJpegError;
  failure.manager.emit_message = OnJpegMessage;
}

// The JPEG decoder pads a cut-off file with grey instead of failing, so the
// end marker is looked for here. Compressed data escapes every 0xFF, so after
// the scan header the pair FF D9 only appears as that marker.
bool HasEndOfImage(std::span<const uint8_t> afterScanHeader) {
  constexpr uint8_t kEndOfImage[] = {0xFF, 0xD9};
  return std::search(afterScanHeader.begin(), afterScanHeader.end(), std::begin(kEndOfImage), std::end(kEndOfImage)) !=
         afterScanHeader.end();
}

// The markers up to the first scan, read by libjpeg without decoding a pixel.
std::optional<ImageHeader> ReadJpegHeader(std::span<const uint8_t> bytes, std::string& why) {
  jpeg_decompress_struct info{};
  JpegFailure failure;
  UseFailure(info, failure);
  if (setjmp(failure.jump)) {
    const int code = failure.manager.msg_code;
    const ImageHeader claimed{ImageFormat::Jpeg, info.image_width, info.image_height};
    jpeg_destroy_decompress(&info);
    if (failure.endedEarly) {
      why = claimed.width > 0 ? "JPEG is truncated" : "JPEG header is truncated or malformed";
    } else if (code == JERR_EMPTY_IMAGE || code == JERR_IMAGE_TOO_BIG) {
      return claimed;  // left to the size check, to be named like any other size
    } else {
      const bool noFrame = code == JERR_NO_IMAGE || code == JERR_SOS_NO_SOF;
      why = noFrame ? "JPEG has no frame header" : "JPEG header is truncated or malformed";
    }
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  const ImageHeader header{ImageFormat::Jpeg, info.image_width, info.image_height};
  const size_t scanData = bytes.size() - std::min<size_t>(bytes.size(), info.src->bytes_in_buffer);
  const bool endedEarly = failure.endedEarly;
  jpeg_destroy_decompress(&info);
  if (endedEarly || !HasEndOfImage(bytes.subspan(scanData))) {
    why = "JPEG is truncated";
    return std::nullopt;
  }
  return header;
}

bool IsWebp(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WEBP", 4) == 0;
}

uint32_t ReadLittleEndian(std::span<const uint8_t> bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

// The size from the first chunk: VP8X (extended), VP8L (lossless) or VP8 (lossy).
std::optional<ImageHeader> ReadWebpHeader(std::span<const uint8_t> bytes, std::string& why) {
  const uint64_t riffSize = ReadLittleEndian(bytes, 4, 4);
  if (riffSize + 8 > bytes.size()) {
    why = "WebP is truncated";
    return std::nullopt;
  }
  if (bytes.size() >= 30 && std::memcmp(&bytes[12], "VP8X", 4) == 0) {
    return ImageHeader{ImageFormat::Webp, int64_t{ReadLittleEndian(bytes, 24, 3)} + 1,
                       int64_t{ReadLittleEndian(bytes, 27, 3)} + 1};
  }
  if (bytes.size() >= 25 && std::memcmp(&bytes[12], "VP8L", 4) == 0 && bytes[20] == 0x2F) {
    const uint32_t bits = ReadLittleEndian(bytes, 21, 4);
    return ImageHeader{ImageFormat::Webp, int64_t{bits & 0x3FFF} + 1, int64_t{(bits >> 14) & 0x3FFF} + 1};
  }
  if (bytes.size() >= 30 && std::memcmp(&bytes[12], "VP8 ", 4) == 0 && bytes[23] == 0x9D && bytes[24] == 0x01 &&
      bytes[25] == 0x2A) {
    return ImageHeader{ImageFormat::Webp, int64_t{ReadLittleEndian(bytes, 26, 2) & 0x3FFF},
                       int64_t{ReadLittleEndian(bytes, 28, 2) & 0x3FFF}};
  }
  why = "WebP header is missing or malformed";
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
    header = ReadPngHeader(bytes, limits, why);
  } else if (IsJpeg(bytes)) {
    header = ReadJpegHeader(bytes, why);
  } else if (IsWebp(bytes)) {
    header = ReadWebpHeader(bytes, why);
  } else {
    why = "not a PNG, JPEG or WebP";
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
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP); });
}

// The format's own loader, never IMG_Load or IMG_LoadTyped_RW: those sniff
// the content and take the first format that matches, whatever the type says,
// so a JPEG header followed by an SVG document would be drawn as the SVG at
// any size it declares. These two run libpng and libjpeg and nothing else.
SDL_Surface* LoadAs(ImageFormat format, SDL_RWops* source) {
  switch (format) {
    case ImageFormat::Png:
      return IMG_LoadPNG_RW(source);
    case ImageFormat::Webp:
      return IMG_LoadWEBP_RW(source);
    case ImageFormat::Jpeg:
      break;
  }
  return IMG_LoadJPG_RW(source);
}

// The pictures the game stores and ships (8-bit RGBA or RGB, not
// interlaced) straight into the texture's own bytes, with no surface and no
// copy. Every other kind is left to SDL_image (`other`), which expands
// palettes, grey levels and colour keys.
std::optional<Texture> DecodePlainPng(std::span<const uint8_t> bytes, const ImageHeader& header, std::string& why,
                                      bool& other) {
  other = false;
  PngScan scan{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &scan, PngScan::OnError, PngScan::OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    other = true;
    return std::nullopt;
  }
  // Everything the jump may skip lives outside this frame's automatic objects.
  auto* pixels = new Texture::Bytes();
  auto* rows = new std::vector<png_bytep>();
  const auto release = [&] {
    png_destroy_read_struct(&png, &info, nullptr);
    delete pixels;
    delete rows;
  };
  if (setjmp(png_jmpbuf(png))) {
    release();
    why = "decoder failed: the PNG image data is damaged";
    return std::nullopt;
  }
  png_set_read_fn(png, &scan, PngScan::Read);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  const bool rgb = colour == PNG_COLOR_TYPE_RGB && !png_get_valid(png, info, PNG_INFO_tRNS);
  if (depth != 8 || interlace != PNG_INTERLACE_NONE || !(rgb || colour == PNG_COLOR_TYPE_RGBA) ||
      width != header.width || height != header.height) {
    release();
    other = true;
    return std::nullopt;
  }
  if (rgb) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  pixels->resize(rowBytes * height);
  rows->resize(height);
  for (png_uint_32 row = 0; row < height; ++row) (*rows)[row] = pixels->data() + row * rowBytes;
  png_read_image(png, rows->data());
  Texture texture = Texture::FromTopDownRgba(static_cast<int>(width), static_cast<int>(height), std::move(*pixels));
  release();
  return texture;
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
  SDL_Surface* rgba = decoded;
  if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
  }
  if (!rgba) {
    why = std::string("decoder failed: ") + SDL_GetError();
    return std::nullopt;
  }
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  Texture::Bytes pixels(rowBytes * rgba->h);
  const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(&pixels[row * rowBytes], rows + static_cast<size_t>(row) * rgba->pitch, rowBytes);
  }
  Texture texture = Texture::FromTopDownRgba(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return texture;
}

// ---- JPEG, straight through libjpeg ----------------------------------------
//
// Straight into the texture's own bytes, a few rows at a time, turned upright
// on the way by the EXIF orientation a camera writes: a phone's photo costs
// its RGBA pixels and a strip of rows, never a second copy of the photo.

// The orientation of IFD0 in an APP1 "Exif" segment; 1 (as stored) when
// there is none or it cannot be read. libexif is left to take the data as it
// stands: it would otherwise add the tags a camera must write, with defaults.
int ExifOrientation(const uint8_t* data, size_t size) {
  ExifData* exif = exif_data_new();
  if (!exif) return 1;
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(exif, data, static_cast<unsigned int>(size));
  const ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  int orientation = 1;
  if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2)
    orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif));
  exif_data_unref(exif);
  return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

// Where source pixel (x, y) of a w x h image lands once turned upright,
// counted from the top-left like the decoder's rows.
struct Upright {
  int orientation = 1;
  int w = 0, h = 0;

  bool swapsSides() const { return orientation >= 5; }
  int width() const { return swapsSides() ? h : w; }
  int height() const { return swapsSides() ? w : h; }
  void Place(int x, int y, int& dx, int& dy) const {
    switch (orientation) {
      case 2:
        dx = w - 1 - x, dy = y;
        break;
      case 3:
        dx = w - 1 - x, dy = h - 1 - y;
        break;
      case 4:
        dx = x, dy = h - 1 - y;
        break;
      case 5:
        dx = y, dy = x;
        break;
      case 6:
        dx = h - 1 - y, dy = x;
        break;
      case 7:
        dx = h - 1 - y, dy = w - 1 - x;
        break;
      case 8:
        dx = y, dy = w - 1 - x;
        break;
      default:
        dx = x, dy = y;
        break;
    }
  }
};

// A row of CMYK pixels into RGBA in place (four bytes each either way).
// Photoshop and most cameras' tools write Adobe CMYK inverted (0 = full ink),
// and say so with the Adobe marker; without it 0 is no ink.
void CmykToRgba(uint8_t* row, int width, bool inverted) {
  for (int x = 0; x < width; ++x, row += 4) {
    // What each ink leaves of the white paper, 255 for no ink.
    const int unblack = inverted ? row[3] : 255 - row[3];
    for (int channel = 0; channel < 3; ++channel) {
      const int left = inverted ? row[channel] : 255 - row[channel];
      row[channel] = static_cast<uint8_t>((left * unblack + 127) / 255);
    }
    row[3] = 255;
  }
}

std::optional<Texture> DecodeJpeg(std::span<const uint8_t> bytes, const ImageHeader& header, std::string& why) {
  jpeg_decompress_struct info{};
  JpegFailure failure;
  UseFailure(info, failure);
  // Everything the jump may skip lives outside this frame's automatic objects.
  auto* pixels = new Texture::Bytes();
  std::vector<uint8_t>* strip = new std::vector<uint8_t>();
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&info);
    delete pixels;
    delete strip;
    why = std::string("decoder failed: ") + failure.message;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&info, TRUE);
  int orientation = 1;
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 1) orientation = ExifOrientation(marker->data, marker->data_length);
    if (orientation != 1) break;
  }
  // libjpeg turns CMYK (and YCCK, into CMYK) only into CMYK; RGB is made below.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool adobeInverted = cmyk && info.saw_Adobe_marker;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  if (static_cast<int64_t>(info.output_width) != header.width ||
      static_cast<int64_t>(info.output_height) != header.height || info.output_components != 4) {
    std::snprintf(failure.message, sizeof failure.message, "decoded %ux%u but the header says %lldx%lld",
                  info.output_width, info.output_height, static_cast<long long>(header.width),
                  static_cast<long long>(header.height));
    std::longjmp(failure.jump, 1);
  }
  const Upright upright{orientation, static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
  const size_t rowBytes = static_cast<size_t>(upright.w) * 4;
  pixels->resize(rowBytes * upright.h);
  constexpr int kStripRows = 16;
  if (orientation != 1) strip->resize(rowBytes * kStripRows);
  const size_t outWidth = static_cast<size_t>(upright.width());
  while (info.output_scanline < info.output_height) {
    const int first = static_cast<int>(info.output_scanline);
    JSAMPROW rows[kStripRows];
    const int wanted = std::min<int>(kStripRows, upright.h - first);
    for (int i = 0; i < wanted; ++i) {
      rows[i] = orientation == 1 ? pixels->data() + (first + i) * rowBytes : strip->data() + i * rowBytes;
    }
    const int got = static_cast<int>(jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(wanted)));
    if (got <= 0 || failure.endedEarly) {
      std::snprintf(failure.message, sizeof failure.message, "JPEG is truncated: the image data ends early");
      std::longjmp(failure.jump, 1);
    }
    if (cmyk) {
      for (int i = 0; i < got; ++i) CmykToRgba(rows[i], upright.w, adobeInverted);
    }
    if (orientation == 1) continue;
    for (int i = 0; i < got; ++i) {
      const uint8_t* row = strip->data() + i * rowBytes;
      for (int x = 0; x < upright.w; ++x) {
        int dx = 0, dy = 0;
        upright.Place(x, first + i, dx, dy);
        std::memcpy(pixels->data() + (static_cast<size_t>(dy) * outWidth + dx) * 4, row + x * 4, 4);
      }
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  Texture texture = Texture::FromTopDownRgba(upright.width(), upright.height(), std::move(*pixels));
  delete pixels;
  delete strip;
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

// libpng writing into memory; its errors jump back to EncodeQuick.
struct PngSink {
  std::vector<uint8_t> bytes;

  static void Write(png_structp png, png_bytep data, size_t size) {
    auto& sink = *static_cast<PngSink*>(png_get_io_ptr(png));
    sink.bytes.insert(sink.bytes.end(), data, data + size);
  }
  static void Flush(png_structp) {}
};

// The fastest deflate and no row filters: flat pixel art still packs well.
bool EncodeQuick(const Texture& texture, PngSink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngScan::OnError, PngScan::OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Everything the jump may skip lives outside this frame's automatic objects.
  auto* rows = new std::vector<png_bytep>(static_cast<size_t>(texture.height()));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    delete rows;
    return false;
  }
  png_set_write_fn(png, &sink, PngSink::Write, PngSink::Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(texture.width()), static_cast<png_uint_32>(texture.height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  const size_t rowBytes = static_cast<size_t>(texture.width()) * 4;
  // libpng takes row pointers to write from, never through them.
  auto* pixels = const_cast<uint8_t*>(texture.TopDownRgba());
  for (size_t row = 0; row < rows->size(); ++row) (*rows)[row] = pixels + row * rowBytes;
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  delete rows;
  return true;
}

}  // namespace

std::vector<uint8_t> ImageCodec::EncodePngQuickly(const Texture& texture) {
  if (texture.empty()) {
    Log::Warning("PNG not encoded: the texture is empty");
    return {};
  }
  PngSink sink;
  if (!EncodeQuick(texture, sink)) {
    Log::Error("PNG not encoded: the encoder failed");
    return {};
  }
  return std::move(sink.bytes);
}

std::optional<Texture> ImageCodec::Decode(std::span<const uint8_t> bytes, std::string* failure, ImageLimits limits) {
  std::string why;
  std::optional<Texture> texture;
  if (auto header = ReadHeader(bytes, limits, why)) {
    bool other = true;
    if (header->format == ImageFormat::Jpeg) {
      texture = DecodeJpeg(bytes, *header, why);
      other = false;
    } else if (header->format == ImageFormat::Png) {
      texture = DecodePlainPng(bytes, *header, why, other);
    }
    if (other) texture = DecodeWithSdl(bytes, *header, why);
  }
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
  // so a larger file (or one that is no regular file) is refused unread.
  std::string why;
  const auto bytes = DataFolder::ReadAll(path, static_cast<uint64_t>(limits.maxPixels) * 4 * 2, &why);
  auto texture = bytes ? Decode(*bytes, &why, limits) : std::nullopt;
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
