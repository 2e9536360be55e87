#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

// Memory that starts zeroed without a pass over it: calloc takes a large
// block straight from the system, whose pages are zero and cost nothing
// until they are written. Elements made without a value are left as they
// are (zero when new), so a transparent texture is free until it is drawn
// on. Only for plain bytes that are never shrunk and grown again.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, size_t) { std::free(p); }
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  bool operator==(const ZeroedAllocator&) const { return true; }
};

// An RGBA8 image. Pixel (x, y) counts from the BOTTOM-LEFT corner, like board
// cells. The bytes are stored top row first (what PNG encoders and the
// renderer want), so TopDownRgba() is free and GetPixels32() is one flipped copy.
class Texture {
 public:
  using Bytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

  Texture() = default;
  // Fully transparent.
  Texture(int width, int height);
  // `pixels` row by row from the bottom row; a wrong count gives a transparent texture.
  Texture(int width, int height, std::span<const Color32> pixels);
  // Raw RGBA bytes, top row first, as decoders produce them.
  static Texture FromTopDownRgba(int width, int height, Bytes rgba);
  static Texture FromTopDownRgba(int width, int height, const std::vector<uint8_t>& rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Reads clamp to the nearest edge pixel; writes outside the texture are ignored.
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32::From(color)); }
  void SetPixel32(int x, int y, Color32 color);

  // Row by row from the bottom row.
  std::vector<Color32> GetPixels32() const;
  // Returns false (and changes nothing) unless there are exactly width × height pixels.
  bool SetPixels32(std::span<const Color32> pixels);
  void Fill(Color32 color);

  // Nearest-pixel resizing, by the one rule of every resize: result pixel
  // (x, y), counted from the bottom-left, is source pixel (x × w / width,
  // y × h / height) rounded down, in single precision as the source index
  // trunc(x × w / width + w × trunc(y × h / height)) of the pixels listed
  // row by row from the bottom (w × h: this texture's size). Shrinking keeps
  // each block's lower-left pixel; enlarging repeats pixels. The result
  // keeps the filter.
  Texture Resized(int width, int height) const;
  // The same for result rows [first, last), counted from the bottom, written
  // into `result` (width × height × 4 bytes, top row first), so that rows
  // apart can be filled on threads of their own. Needs a texture and a
  // result of at least a pixel.
  void ResizeRows(int width, int height, uint8_t* result, int first, int last) const;

  // width × height × 4 bytes, top row first.
  const uint8_t* TopDownRgba() const { return rgba_.data(); }
  size_t ByteSize() const { return rgba_.size(); }
  // For bulk edits; call MarkChanged() afterwards so the renderer re-uploads.
  uint8_t* data() { return rgba_.data(); }
  void MarkChanged() {
    changedFrom_ = 0;  // no upload is only a region behind
    version_.Renew();
  }

  // The texels SetPixel32 changed since version changedFrom(), as a
  // rectangle of stored (top-first) rows and columns, so a renderer that
  // uploaded that version need send only this part again. Any other
  // change makes changedFrom() 0, which no upload has.
  struct Region {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
  };
  const Region& changedRegion() const { return changed_; }
  uint64_t changedFrom() const { return changedFrom_; }
  // A renderer took the change: the next one starts a new region. Upload
  // bookkeeping only, which is why it may be called on a const texture.
  void ForgetChangedRegion() const {
    changed_ = {};
    changedFrom_ = version_.value;
  }

  // Unique across all textures, so a texture replaced by assignment never
  // looks unchanged to a renderer that cached the old one.
  uint64_t version() const { return version_.value; }

  FilterMode filter = FilterMode::Point;

 private:
  // A fresh number on construction, on copy and on every change.
  struct Version {
    uint64_t value = Next();
    Version() = default;
    Version(const Version&) : value(Next()) {}
    Version& operator=(const Version&) {
      Renew();
      return *this;
    }
    void Renew() { value = Next(); }
    static uint64_t Next();
  };

  size_t OffsetOf(int x, int y) const { return (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4; }

  int width_ = 0;
  int height_ = 0;
  Bytes rgba_;
  Version version_;
  mutable Region changed_;
  mutable uint64_t changedFrom_ = 0;
};

}  // namespace engine
