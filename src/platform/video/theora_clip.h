#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture;

// One Ogg Theora clip held in memory and decoded frame by frame. Theora was
// picked because its decoder (libtheora, with libogg) is plain C without
// patents, packaged by Debian and built for Android by its NDK as is, so the
// phone plays the same files the desktop does.
class TheoraClip {
 public:
  ~TheoraClip();
  TheoraClip(const TheoraClip&) = delete;
  TheoraClip& operator=(const TheoraClip&) = delete;

  // Reads the stream's headers and splits its frames; nothing, with the
  // reason in `error`, for bytes that are not a complete Theora clip
  // (no Theora stream, a broken header, no frame, cut off before its end)
  // or one past the engine's image bounds.
  static std::unique_ptr<TheoraClip> Open(const std::vector<uint8_t>& bytes, std::string& error);
  // The file read whole, at most kMaxFileBytes.
  static std::unique_ptr<TheoraClip> Load(const std::string& path, std::string& error);
  static constexpr size_t kMaxFileBytes = 16 << 20;

  int width() const { return width_; }
  int height() const { return height_; }
  double frameRate() const { return frameRate_; }
  int frameCount() const { return static_cast<int>(packets_.size()); }
  double length() const { return frameCount() / frameRate_; }

  // The index of the frame DecodeNext gives next.
  int nextFrame() const { return next_; }
  // Decodes the next frame; writes it into `into` (made width × height if it
  // is not) only when `keep` is set, since skipped frames must still be
  // decoded. False at the end or when the decoder refuses a frame.
  bool DecodeNext(Texture& into, bool keep = true);
  // Back to the first frame.
  void Rewind();

 private:
  struct Decoder;
  TheoraClip();
  void WriteFrame(Texture& into);

  std::unique_ptr<Decoder> decoder_;
  std::vector<std::vector<uint8_t>> packets_;
  int width_ = 0, height_ = 0;
  double frameRate_ = 0;
  int next_ = 0;
};

}  // namespace engine
