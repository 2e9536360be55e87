#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "creator/data_flow.h"

namespace engine {
class Texture;
}

// Nearest-pixel resizing of a texture in place (the rule of
// engine::Texture::Resized), split by result rows over the engine's worker
// threads, one slice per processor (WorkerThreads::ProcessorCount), the
// calling thread taking the last.
//
// The source is read straight from the texture's 8-bit pixels instead of a
// float copy: a float channel holds every 8-bit value exactly, so the result
// is the same, and a 48-megapixel photo needs no 768 MB copy to be sampled.
class ScaleTex {
 public:
  // Resizes `texture` to otherWidth × otherHeight. Main thread only, one call
  // at a time: the working state is shared with the workers.
  static void Dot(engine::Texture& texture, int otherWidth, int otherHeight);
  // Fills the result rows of one slice; a worker runs it for every slice
  // but the last, which the calling thread runs.
  static void DotScale(DataFlow slice);

  // The slices a resize to `height` rows makes on `processors` processors:
  // one per thread, the last one taking the rows the division leaves over.
  static std::vector<DataFlow> Slices(int height, int processors);

  // Slices the last resize handed to worker threads (the caller's not counted).
  static int lastWorkersUsed() { return lastWorkersUsed_; }

 private:
  // The working state of one resize, written before the first slice starts.
  static inline const engine::Texture* source_ = nullptr;
  static inline int width2 = 0;                  // result width
  static inline int height2_ = 0;                // result height
  static inline uint8_t* otherColor_ = nullptr;  // result, top row first
  static inline int endAmount = 0;               // slices written
  static inline std::mutex mutex;                // guards endAmount
  static inline std::condition_variable sliceDone_;
  static inline int lastWorkersUsed_ = 0;
};
