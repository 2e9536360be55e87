#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "platform/loop/coroutine.h"

namespace engine {

class Component;

// A time-sliced routine: a C++20 coroutine that waits with
//   co_await Seconds(1.5);   co_await NextFrame();   co_await EndOfFrame();
//   co_await Until(predicate);   co_await OtherRoutine(...);
// Routines are started by a Component (Component::StartRoutine), run at once up
// to their first wait, and are resumed by the engine after Update (or after
// rendering for EndOfFrame). A wait never completes in the frame it began.
class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it inside the awaiting one until it finishes.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

struct RoutineHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for. Awaitables below fill it in.
struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0;
  std::function<bool()> condition;
};

namespace detail {
// Registers the wait of the routine that is running now and where to resume it.
void Suspend(std::coroutine_handle<> at, RoutineWait wait);
}  // namespace detail

struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Waits in real time, unaffected by the time scale.
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::Suspend(h, RoutineWait{RoutineWait::Kind::NextFrame, 0, {}});
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::Suspend(h, RoutineWait{RoutineWait::Kind::EndOfFrame, 0, {}});
  }
  void await_resume() const noexcept {}
};

// g++ 12 may destroy a temporary in a co_await expression twice, so a
// predicate should capture only references or raw pointers; to wait for an
// object kept alive by a shared_ptr, use UntilDone on the object itself.
struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::Suspend(h, {RoutineWait::Kind::Until, 0, condition}); }
  void await_resume() const noexcept {}
};

// Waits until target.done() (a web request, say). Holds only a reference.
template <class T>
struct UntilDone {
  T& target;
  explicit UntilDone(T& t) : target(t) {}
  bool await_ready() const { return target.done(); }
  void await_suspend(std::coroutine_handle<> h) const {
    T* watched = &target;
    detail::Suspend(h, RoutineWait{RoutineWait::Kind::Until, 0, [watched] { return watched->done(); }});
  }
  void await_resume() const noexcept {}
};

// Owns every running routine and resumes them in the engine's frame phases.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);

  // Called by the engine: frame is the current frame number, times in seconds.
  void RunFramePhase(uint64_t frame, double gameTime, double realTime);
  void RunEndOfFramePhase(uint64_t frame);

  size_t running() const;

 private:
  struct Record;
  friend void detail::Suspend(std::coroutine_handle<>, RoutineWait);

  void Resume(Record& record, std::coroutine_handle<> at);
  void Cancel(Record& record);
  void Sweep();

  std::vector<std::unique_ptr<Record>> records_;
  uint64_t nextId_ = 1;
  bool sweepNeeded_ = false;
};

}  // namespace engine
