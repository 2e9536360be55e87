#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "creator/data_flow.h"
#include "platform/core/math.h"

namespace engine {
class Texture;
}

// Nearest-pixel resizing of a texture in place, split by result rows over one
// worker thread per processor, the calling thread taking the last slice.
//
// The source is read straight from the texture's 8-bit pixels instead of a
// float copy: a float channel holds every 8-bit value exactly, so the result
// is the same, and a 48-megapixel photo needs no 768 MB copy to be sampled.
class ScaleTex {
 public:
  // Resizes `texture` to otherWidth × otherHeight. Main thread only, one call
  // at a time: the working state is shared with the workers.
  static void Dot(engine::Texture& texture, int otherWidth, int otherHeight);
  // Fills the result rows of one slice; every worker runs it, and so does the
  // calling thread for the last slice.
  static void DotScale(DataFlow slice);

  // The slices a resize to `height` rows makes on `processors` processors:
  // one per thread, the last one taking the rows the division leaves over.
  static std::vector<DataFlow> Slices(int height, int processors);

  // Tests pin the processor count (0: the device's own).
  static inline int processorsOverride = 0;
  // Worker threads the last resize started (the caller not counted).
  static int lastThreadsStarted() { return lastThreadsStarted_; }

 private:
  static int Processors();

  // The working state of one resize, written before the first worker starts.
  static inline const uint8_t* source_ = nullptr;  // top row first, 4 bytes a pixel
  static inline int width = 0;                     // source width
  static inline int height_ = 0;                   // source height
  static inline int width2 = 0;                    // result width
  static inline float xOrient = 0;
  static inline float yOrient = 0;
  static inline uint8_t* otherColor_ = nullptr;  // result, top row first
  static inline int height2_ = 0;
  static inline int endAmount = 0;
  static inline std::mutex* mutex = nullptr;  // guards endAmount; made once, kept for the run
  static inline int lastThreadsStarted_ = 0;
};
