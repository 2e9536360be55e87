#include "platform/loop/worker_threads.h"

#include "platform/loop/engine.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

class Pool {
 public:
  Pool() {
    const int threads = std::max(1, WorkerThreads::ProcessorCount() - 1);
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  }
  // The threads finish what is queued, then end and are joined.
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void Post(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  // Plain threads joined by hand: the web build's libc++ has no std::jthread.
  std::vector<std::thread> threads_;
};

Pool& SharedPool() {
  static Pool pool;
  return pool;
}

}  // namespace

// A page without cross-origin isolation has no threads: there the work runs
// in one piece on the page's thread, and the pool is never started.
int WorkerThreads::ProcessorCount() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  if (Engine::Exists() && Engine::Get().options().processors > 0) return Engine::Get().options().processors;
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

void WorkerThreads::Post(std::function<void()> task) { SharedPool().Post(std::move(task)); }

void WorkerThreads::ParallelFor(int count, const std::function<void(int begin, int end)>& work) {
  if (count <= 0) return;
  const int parts = std::min(count, ProcessorCount());
  // The first `count % parts` ranges take one extra item.
  auto rangeStart = [&](int part) { return part * (count / parts) + std::min(part, count % parts); };
  std::latch done(parts - 1);
  for (int part = 1; part < parts; ++part) {
    Post([&work, &done, begin = rangeStart(part), end = rangeStart(part + 1)] {
      work(begin, end);
      done.count_down();
    });
  }
  work(0, rangeStart(1));
  done.wait();
}

}  // namespace engine
