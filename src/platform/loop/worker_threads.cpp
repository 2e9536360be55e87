/*
 * Splits an index range across short-lived threads and the calling thread, which blocks until the
 * helpers have joined; that wait keeps the borrowed `work` reference valid.
 */
#include "platform/loop/worker_threads.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {

int WorkerThreads::ProcessorCount() { return std::max(1u, std::thread::hardware_concurrency()); }

void WorkerThreads::ParallelFor(int count, const std::function<void(int begin, int end)>& work) {
  if (count <= 0) return;
  // Capping at the item count means no range is empty.
  const int parts = std::min(count, ProcessorCount());
  std::vector<std::jthread> helpers;
  helpers.reserve(parts - 1);
  // The first `count % parts` ranges take one extra item.
  auto rangeStart = [&](int part) { return part * (count / parts) + std::min(part, count % parts); };
  // For 10 items in 4 parts the ranges start at 0, 3, 6 and 8; rangeStart(4) gives 10, the end of
  // the last.
  for (int part = 1; part < parts; ++part) {
    helpers.emplace_back([&work, begin = rangeStart(part), end = rangeStart(part + 1)] { work(begin, end); });
  }
  work(0, rangeStart(1));
}  // the jthreads join here

void WorkerThreads::SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace engine
