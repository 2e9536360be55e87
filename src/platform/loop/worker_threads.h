#pragma once
#include <functional>

namespace engine {

// The few threading helpers the game needs, over the standard library: one
// pool of worker threads for the run, one fewer than the processors (the
// thread that hands out a job takes a share itself), started with the first
// task.
class WorkerThreads {
 public:
  // At least 1 even where the count is unknown; the running engine's
  // EngineOptions::processors when it names one.
  static int ProcessorCount();
  // Runs `task` on a worker thread of the pool. A task never waits for
  // another posted task, so that a job cannot wait on work queued behind it.
  static void Post(std::function<void()> task);
  // Splits [0, count) into one contiguous range per processor, runs them in
  // parallel (one on the calling thread) and returns when all are done.
  // `work` must not throw.
  static void ParallelFor(int count, const std::function<void(int begin, int end)>& work);
};

}  // namespace engine
