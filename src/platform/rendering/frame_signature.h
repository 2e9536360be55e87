#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// A 64-bit fingerprint of everything a frame hands the renderer (geometry,
// textures and their versions, clips, clears), so that a frame equal to the
// one on screen need not be drawn again. Words are mixed eight bytes at a
// time: a frame's few thousand vertices cost microseconds.
class FrameSignature {
 public:
  void Reset() { value_ = kSeed; }
  uint64_t value() const { return value_; }

  void Add(uint64_t word) {
    value_ ^= word + 0x9e3779b97f4a7c15ull + (value_ << 6) + (value_ >> 2);
    value_ *= 0xff51afd7ed558ccdull;
  }
  void AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t word;
    for (; size >= 8; size -= 8, bytes += 8) {
      std::memcpy(&word, bytes, 8);
      Add(word);
    }
    word = size;
    std::memcpy(&word, bytes, size);  // the tail, with its length in the high bytes' place
    Add(word ^ (static_cast<uint64_t>(size) << 56));
  }
  void AddPointer(const void* p) { Add(reinterpret_cast<uintptr_t>(p)); }
  void AddFloat(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Add(bits);
  }

 private:
  static constexpr uint64_t kSeed = 0x243f6a8885a308d3ull;
  uint64_t value_ = kSeed;
};

}  // namespace engine
