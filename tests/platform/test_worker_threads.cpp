/*
 * Checks that a parallel loop splits its indices into nearly equal pieces, visits each index once
 * and uses no more pieces than there are processors.
 */
#include "platform/loop/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {

TEST(WorkerThreads, ProcessorCountIsAtLeastOne) { EXPECT_GE(WorkerThreads::ProcessorCount(), 1); }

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
