#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/images/texture.h"

namespace engine {

// An animated PNG, frame by frame: every frame is compressed by libpng as
// an ordinary PNG and its image data moved into the animation's chunks
// (IDAT for the first frame, which is also what a viewer without animation
// shows, fdAT for the rest), with the animation and frame controls around
// them. Frames are the size of the first and are shown whole, each for its
// own delay; the animation loops.
class ApngWriter {
 public:
  // False (with a log line) for a frame of another size or a failed encode.
  bool AddFrame(const Texture& frame, int delayMilliseconds);
  int frameCount() const { return static_cast<int>(frames_.size()); }
  // The whole file; empty without frames.
  std::vector<uint8_t> Finish() const;

 private:
  struct Frame {
    std::vector<uint8_t> data;  // the zlib stream of the frame's rows
    int delayMs = 0;
  };
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> header_;  // IHDR's contents
  std::vector<Frame> frames_;
};

}  // namespace engine
