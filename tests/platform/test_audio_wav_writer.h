#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tests {

// Writes a mono 16-bit WAV file of `seconds` of a quiet square wave. `format`
// 1 is PCM; other codes make a file whose headers read but the mixer refuses.
// `claimedSeconds` (when larger) is what the header says, as a cut-off file would.
inline void WriteWav(const std::filesystem::path& path, double seconds, int rate = 22050, uint16_t format = 1,
                     double claimedSeconds = 0) {
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t claimed = static_cast<uint32_t>(std::max(seconds, claimedSeconds) * rate) * 2;
  std::string bytes;
  auto u16 = [&](uint16_t v) { bytes += char(v & 0xff), bytes += char(v >> 8); };
  auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
  bytes += "RIFF";
  u32(36 + claimed);
  bytes += "WAVEfmt ";
  u32(16);
  u16(format);
  u16(1);  // channels
  u32(rate);
  u32(rate * 2);  // bytes per second
  u16(2);
  u16(16);
  bytes += "data";
  u32(claimed);
  for (uint32_t i = 0; i < frames; ++i) u16((i / 50) % 2 ? 2000 : static_cast<uint16_t>(-2000));
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tests
