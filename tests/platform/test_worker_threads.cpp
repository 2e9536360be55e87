#include "platform/loop/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/loop/engine.h"

namespace engine {
namespace {

TEST(WorkerThreads, ProcessorCountIsAtLeastOne) { EXPECT_GE(WorkerThreads::ProcessorCount(), 1); }

// The engine's options pin the processors a job is shared among while it
// runs; without an engine, or with 0, the device's count stands.
TEST(WorkerThreads, TheRunningEngineCanPinTheProcessorCount) {
  const int device = std::max(1u, std::thread::hardware_concurrency());
  EXPECT_EQ(WorkerThreads::ProcessorCount(), device);
  for (int pinned : {1, 3, 40}) {
    Engine engine(EngineOptions{.headless = true, .processors = pinned});
    EXPECT_EQ(WorkerThreads::ProcessorCount(), pinned);
    std::atomic<int> ranges = 0;
    WorkerThreads::ParallelFor(100, [&](int, int) { ++ranges; });
    EXPECT_EQ(ranges, pinned);
  }
  Engine unpinned(EngineOptions{.headless = true});
  EXPECT_EQ(WorkerThreads::ProcessorCount(), device);
}

TEST(WorkerThreads, ParallelForCoversEveryIndexExactlyOnce) {
  const int processors = WorkerThreads::ProcessorCount();
  // The counts lie around the processor count, where the split is uneven. With 4 processors, 14
  // indices must become pieces of 4, 4, 3 and 3.
  for (int count : {0, 1, 2, processors - 1, processors, processors + 1, 3 * processors + 2, 1000}) {
    SCOPED_TRACE(count);
    // Atomic, so an index visited by two threads at once shows as 2 rather than losing a count.
    std::vector<std::atomic<int>> visits(std::max(count, 0));
    std::mutex mutex;
    std::vector<std::pair<int, int>> ranges;
    WorkerThreads::ParallelFor(count, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) ++visits[i];
      std::lock_guard lock(mutex);
      ranges.emplace_back(begin, end);
    });
    for (int i = 0; i < count; ++i) EXPECT_EQ(visits[i], 1) << "index " << i;
    // Every range is used, none empty, and none more than one larger than another.
    int smallest = count, largest = 0;
    // For a count of 0 the list must stay empty, as an empty range would fail here; the difference
    // below is then 0 - 0.
    for (auto [begin, end] : ranges) {
      EXPECT_LT(begin, end);
      smallest = std::min(smallest, end - begin);
      largest = std::max(largest, end - begin);
    }
    EXPECT_LE(largest - smallest, 1);
    EXPECT_LE(static_cast<int>(ranges.size()), processors);
  }
}

}  // namespace
}  // namespace engine
