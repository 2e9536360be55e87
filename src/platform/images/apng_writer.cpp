/*
 * Builds an animated PNG in memory by letting libpng compress each frame as a separate still and
 * then regrouping the chunks. AddFrame checks the size, calls EncodeStill and pulls the header and
 * compressed data out of the result; Finish writes these back among the animation's control
 * chunks. The first accepted frame fixes the size and header for the whole file, and frames play
 * in the order they were added. Finish changes no state, so it can be called again after more
 * frames.
 */
#include "platform/images/apng_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};

uint32_t ReadBig32(const uint8_t* p) {
  // Each byte is widened before the shift, as a byte above 127 moved up 24 bits would overflow an
  // int.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutBig16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length field counts the body alone, while the CRC covers type and body. An empty body, as
// for IEND, still gets a length of 0 and a CRC over its four type bytes.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
  PutBig32(out, static_cast<uint32_t>(body.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + body.size()));
  PutBig32(out, static_cast<uint32_t>(crc));
}

struct PngSink {
  std::vector<uint8_t> bytes;
  static void Write(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes.insert(sink->bytes.end(), data, data + length);
  }
  static void Flush(png_structp) {}
};

// One frame as a complete PNG, by libpng; empty on failure.
std::vector<uint8_t> EncodeStill(const Texture& frame) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  PngSink sink;
  std::vector<png_const_bytep> rows(frame.height());
  for (int y = 0; y < frame.height(); ++y) rows[y] = frame.TopDownRgba() + static_cast<size_t>(y) * frame.width() * 4;
  // libpng reports an error by jumping back here. The sink and the rows are declared above so that
  // the jump passes over no destructor of theirs and the return frees them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &sink, &PngSink::Write, &PngSink::Flush);
  // Every frame gets the same format, 8-bit RGBA without interlace, so the first frame's header
  // can describe them all.
  png_set_IHDR(png, info, frame.width(), frame.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::move(sink.bytes);
}

}  // namespace

bool ApngWriter::AddFrame(const Texture& frame, int delayMilliseconds) {
  if (frame.empty()) {
    Log::Error("Animated PNG: an empty frame");
    return false;
  }
  if (!frames_.empty() && (frame.width() != width_ || frame.height() != height_)) {
    Log::Error("Animated PNG: a frame of another size than the first");
    return false;
  }
  const std::vector<uint8_t> still = EncodeStill(frame);
  if (still.size() < sizeof kSignature || std::memcmp(still.data(), kSignature, sizeof kSignature) != 0) {
    Log::Error("Animated PNG: libpng could not encode a frame");
    return false;
  }
  Frame out{.delayMs = delayMilliseconds};
  // A chunk is its body plus 12 bytes for length, type and CRC. With IHDR at 8 and a body of 13,
  // the next chunk starts at 8 + 12 + 13 = 33.
  for (size_t at = sizeof kSignature; at + 12 <= still.size();) {
    const uint32_t length = ReadBig32(&still[at]);
    if (at + 12 + length > still.size()) break;
    const uint8_t* type = &still[at + 4];
    const uint8_t* body = &still[at + 8];
    if (std::memcmp(type, "IHDR", 4) == 0 && frames_.empty()) header_.assign(body, body + length);
    // libpng may split the compressed stream over several IDAT chunks; their bodies joined in
    // order form one zlib stream.
    if (std::memcmp(type, "IDAT", 4) == 0) out.data.insert(out.data.end(), body, body + length);
    at += 12 + length;
  }
  if (out.data.empty()) {
    Log::Error("Animated PNG: a frame came out without image data");
    return false;
  }
  // Set only once a frame has passed every check, so a failed first frame does not fix the size.
  if (frames_.empty()) {
    width_ = frame.width();
    height_ = frame.height();
  }
  frames_.push_back(std::move(out));
  return true;
}

std::vector<uint8_t> ApngWriter::Finish() const {
  if (frames_.empty()) return {};
  std::vector<uint8_t> file(kSignature, kSignature + sizeof kSignature);
  PutChunk(file, "IHDR", header_);
  std::vector<uint8_t> control;
  PutBig32(control, static_cast<uint32_t>(frames_.size()));
  PutBig32(control, 0);  // loop for ever
  PutChunk(file, "acTL", control);
  // fcTL and fdAT chunks share one count and IDAT takes no number: the first frame uses 0, the
  // second 1 and 2, the third 3 and 4.
  uint32_t sequence = 0;
  for (size_t f = 0; f < frames_.size(); ++f) {
    const Frame& frame = frames_[f];
    std::vector<uint8_t> fc;
    PutBig32(fc, sequence++);
    PutBig32(fc, static_cast<uint32_t>(width_));
    PutBig32(fc, static_cast<uint32_t>(height_));
    PutBig32(fc, 0);  // x offset
    PutBig32(fc, 0);  // y offset
    // The field has 16 bits: without the cap a delay of 70000 would wrap to 4464 instead of
    // stopping at 65535.
    PutBig16(fc, static_cast<uint16_t>(std::min(frame.delayMs, 65535)));
    PutBig16(fc, 1000);  // the delay is in milliseconds
    fc.push_back(0);     // dispose: none
    fc.push_back(0);     // blend: source (frames are whole)
    PutChunk(file, "fcTL", fc);
    if (f == 0) {
      PutChunk(file, "IDAT", frame.data);
      continue;
    }
    std::vector<uint8_t> fd;
    fd.reserve(frame.data.size() + 4);
    PutBig32(fd, sequence++);
    fd.insert(fd.end(), frame.data.begin(), frame.data.end());
    PutChunk(file, "fdAT", fd);
  }
  PutChunk(file, "IEND", {});
  return file;
}

}  // namespace engine
