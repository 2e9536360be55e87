#pragma once
#include <functional>

namespace engine {

// The few threading helpers the game needs, over the standard library.
class WorkerThreads {
 public:
  // At least 1 even where the count is unknown.
  static int ProcessorCount();
  // Splits [0, count) into one contiguous range per processor, runs them in
  // parallel (one on the calling thread) and returns when all are done.
  // `work` must not throw.
  static void ParallelFor(int count, const std::function<void(int begin, int end)>& work);
  static void SleepMilliseconds(int milliseconds);
};

}  // namespace engine
