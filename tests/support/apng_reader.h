/*
 * Walks the chunks once, collecting the header, the delays and the compressed data of each frame,
 * then decodes the frames in a second pass. Failures go into a text field instead of being thrown:
 * some end the reading at once with what was gathered so far, while sequence errors let it go on.
 * Callers should look at that field first, and compare the declared and decoded frame counts
 * themselves.
 */
#pragma once
// Reads an animated PNG back for the tests: checks every chunk's CRC and the
// frame controls' sequence, and decodes each frame by making it a still PNG
// of its own for the game's ordinary decoder.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/images/image_codec.h"

namespace tests {

struct ApngFilm {
  int width = 0, height = 0;
  // Taken from acTL as written; stays 0 when the file has no such chunk.
  int declaredFrames = 0;
  // In file order, each decoded alone with the file's own IHDR. Offsets and blending are not
  // applied, so frames must have the full picture size.
  std::vector<engine::Texture> frames;
  // One entry per fcTL, in milliseconds.
  std::vector<int> delaysMs;
  std::string problem;  // empty when the file reads cleanly
};

inline ApngFilm ReadApng(const std::vector<uint8_t>& file) {
  ApngFilm film;
  // Big-endian: bytes 0, 0, 1, 44 give 300. Widening before the shift keeps a high top byte from
  // overflowing a signed int.
  auto big32 = [](const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  };
  // Builds length, type, body and CRC. The length counts the body alone, but the CRC also covers
  // the type, hence the start at offset 4.
  auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out;
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(body.size() >> s));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(4 + body.size()));
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(crc >> s));
    return out;
  };
  static const uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
    film.problem = "no PNG signature";
    return film;
  }
  std::vector<uint8_t> header;
  std::vector<std::vector<uint8_t>> data;  // per frame
  uint32_t expectedSequence = 0;
  bool ended = false;
  // Twelve bytes are the smallest chunk: length, type and CRC around an empty body.
  for (size_t at = 8; at + 12 <= file.size() && !ended;) {
    const uint32_t length = big32(&file[at]);
    if (at + 12 + length > file.size()) {
      film.problem = "a chunk runs past the end";
      return film;
    }
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const uint8_t* body = &file[at + 8];
    const uLong crc = crc32(0, &file[at + 4], 4 + length);
    if (crc != big32(body + length)) {
      film.problem = "bad CRC in " + type;
      return film;
    }
    if (type == "IHDR") {
      header.assign(body, body + length);
      film.width = static_cast<int>(big32(body));
      film.height = static_cast<int>(big32(body + 4));
    } else if (type == "acTL") {
      film.declaredFrames = static_cast<int>(big32(body));
    } else if (type == "fcTL") {
      // fcTL and fdAT share one counter, while IDAT carries no number: fcTL 0, IDAT, fcTL 1, fdAT
      // 2.
      if (big32(body) != expectedSequence++) film.problem = "fcTL out of sequence";
      // The delay is a fraction of a second: 1/25 gives 40 ms and 1/30 is cut to 33. A zero
      // denominator counts as 100, hence the factor of 10.
      const int numerator = (body[20] << 8) | body[21], denominator = (body[22] << 8) | body[23];
      film.delaysMs.push_back(denominator ? numerator * 1000 / denominator : numerator * 10);
      data.emplace_back();
    } else if (type == "IDAT") {
      // Without an fcTL before it, the data still gets a frame, so a plain PNG reads as one frame
      // with no delay.
      if (data.empty()) data.emplace_back();
      data.back().insert(data.back().end(), body, body + length);
    } else if (type == "fdAT") {
      if (big32(body) != expectedSequence++) film.problem = "fdAT out of sequence";
      // Dropping the four-byte sequence number leaves the same kind of data an IDAT holds.
      data.back().insert(data.back().end(), body + 4, body + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (!ended) film.problem = "no IEND";
  for (const std::vector<uint8_t>& frame : data) {
    std::vector<uint8_t> still(kSignature, kSignature + 8);
    // However many chunks a frame was split into, its data goes into a single IDAT.
    for (const auto& part : {chunk("IHDR", header), chunk("IDAT", frame), chunk("IEND", {})})
      still.insert(still.end(), part.begin(), part.end());
    std::optional<engine::Texture> decoded = engine::ImageCodec::Decode(still);
    if (!decoded) {
      film.problem = "a frame does not decode";
      return film;
    }
    film.frames.push_back(std::move(*decoded));
  }
  return film;
}

}  // namespace tests
