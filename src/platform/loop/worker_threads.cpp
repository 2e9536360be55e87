#include "platform/loop/worker_threads.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {

// A page without cross-origin isolation has no threads: there the work runs
// in one piece on the page's thread.
int WorkerThreads::ProcessorCount() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

void WorkerThreads::ParallelFor(int count, const std::function<void(int begin, int end)>& work) {
  if (count <= 0) return;
  const int parts = std::min(count, ProcessorCount());
  std::vector<std::thread> helpers;
  helpers.reserve(parts - 1);
  // The first `count % parts` ranges take one extra item.
  auto rangeStart = [&](int part) { return part * (count / parts) + std::min(part, count % parts); };
  for (int part = 1; part < parts; ++part) {
    helpers.emplace_back([&work, begin = rangeStart(part), end = rangeStart(part + 1)] { work(begin, end); });
  }
  work(0, rangeStart(1));
  for (std::thread& helper : helpers) helper.join();
}

void WorkerThreads::SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace engine
