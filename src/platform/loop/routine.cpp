/*
 * Runs coroutines in time slices on behalf of owning components. Start resumes a routine at once;
 * when it reaches a wait, detail::Suspend stores the resume point and the wait in the record that
 * Resume has made current, and control returns to the scheduler. The two phase methods later test
 * those waits and resume what is ready, then Sweep frees the finished records. Stopping only marks
 * a record, so nothing is erased while a phase walks the list.
 */
#include "platform/loop/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/loop/time.h"
#include "platform/scene/component.h"

namespace engine {

struct RoutineScheduler::Record {
  uint64_t id;
  Component* owner;
  Routine routine;
  // May belong to a nested routine that the outer one awaits, so it can differ from the handle
  // inside `routine`.
  std::coroutine_handle<> resumeAt;
  RoutineWait wait;
  uint64_t waitFrame = 0;  // the frame the wait began; it may end only later
  bool running = false;
  bool cancelled = false;
  bool finished() const { return cancelled || routine.done(); }
};

namespace {
thread_local RoutineScheduler* currentScheduler = nullptr;
// Untyped because Record is private to the scheduler; Suspend, a friend, casts it back.
thread_local void* currentRecord = nullptr;
}  // namespace

// Logging without rethrowing lets the coroutine go on to its final suspend, so a routine awaiting
// this one continues as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void detail::Suspend(std::coroutine_handle<> at, RoutineWait wait) {
  auto* record = static_cast<RoutineScheduler::Record*>(currentRecord);
  if (!record) {
    Log::Error("a routine waited outside of the scheduler; it will not resume");
    return;
  }
  record->resumeAt = at;
  record->wait = std::move(wait);
  record->waitFrame = Time::frameCount();
}

void Seconds::await_suspend(std::coroutine_handle<> h) const {
  // The deadline is fixed in scaled game time: Seconds(1.5) begun at time 10 ends in the first
  // later frame whose time is at least 11.5, and a time scale of 0 holds it back.
  detail::Suspend(h, RoutineWait{RoutineWait::Kind::Seconds, Time::time() + seconds, {}});
}

void RealSeconds::await_suspend(std::coroutine_handle<> h) const {
  detail::Suspend(h, RoutineWait{RoutineWait::Kind::RealSeconds, Time::realtimeSinceStartup() + seconds, {}});
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { records_.clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  auto record = std::make_unique<Record>();
  record->id = nextId_++;
  record->owner = owner;
  // Must be read before the move below, which empties routine.handle_.
  record->resumeAt = routine.handle_;
  record->routine = std::move(routine);
  Record& ref = *record;
  records_.push_back(std::move(record));
  if (owner) owner->routineCount_++;
  Resume(ref, ref.resumeAt);
  return ref.finished() ? RoutineHandle{} : RoutineHandle{ref.id};
}

void RoutineScheduler::Resume(Record& record, std::coroutine_handle<> at) {
  // A running routine can start another, which nests Resume. Restoring the outer record keeps the
  // outer routine's next wait from landing in the wrong one.
  auto* previousScheduler = currentScheduler;
  void* previousRecord = currentRecord;
  currentScheduler = this;
  currentRecord = &record;
  record.running = true;
  record.wait = {};
  at.resume();
  record.running = false;
  currentScheduler = previousScheduler;
  currentRecord = previousRecord;
  if (record.finished()) sweepNeeded_ = true;
}

// The owner may be destroyed right after this, so the record forgets it now.
void RoutineScheduler::Cancel(Record& record) {
  if (record.cancelled) return;
  record.cancelled = true;
  if (record.owner) record.owner->routineCount_--;
  record.owner = nullptr;
  sweepNeeded_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& r : records_) {
    if (r->id == handle.id) Cancel(*r);
  }
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (auto& r : records_) {
    if (r->owner == owner) Cancel(*r);
  }
}

void RoutineScheduler::RunFramePhase(uint64_t frame, double gameTime, double realTime) {
  // Resumed routines may append records. The fixed count leaves those for a later pass, and since
  // each record has its own allocation, references survive the vector growing.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[i];
    if (r.finished() || r.running || r.waitFrame >= frame) continue;
    bool ready = false;
    switch (r.wait.kind) {
      case RoutineWait::Kind::Seconds:
        ready = gameTime >= r.wait.until;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready = realTime >= r.wait.until;
        break;
      case RoutineWait::Kind::NextFrame:
        ready = true;
        break;
      case RoutineWait::Kind::Until:
        // A missing predicate counts as already true.
        ready = !r.wait.condition || r.wait.condition();
        break;
      case RoutineWait::Kind::EndOfFrame:
      case RoutineWait::Kind::None:
        break;
    }
    if (ready) Resume(r, r.resumeAt);
  }
  Sweep();
}

void RoutineScheduler::RunEndOfFramePhase(uint64_t frame) {
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[i];
    // waitFrame is not tested, so a wait begun earlier in this frame ends here; one begun during
    // this pass stays until the next call.
    if (r.finished() || r.running || r.wait.kind != RoutineWait::Kind::EndOfFrame) continue;
    Resume(r, r.resumeAt);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  // Destroying a routine's frame can destroy objects that stop other routines,
  // so the finished records are taken out before any of them is destroyed.
  std::vector<std::unique_ptr<Record>> finished;
  // A cancelled routine that is still executing stays in the list, because destroying a coroutine
  // that is not suspended is undefined; Resume requests another sweep once it returns.
  auto keep = std::stable_partition(records_.begin(), records_.end(),
                                    [](const auto& r) { return r->running || !r->finished(); });
  for (auto it = keep; it != records_.end(); ++it) finished.push_back(std::move(*it));
  records_.erase(keep, records_.end());
  // Counts are settled while the owners can still be reached, before any frame is destroyed.
  // Cancelled records have already dropped their owner, so they are not subtracted twice.
  for (auto& r : finished) {
    if (r->owner) r->owner->routineCount_--;
    r->owner = nullptr;
  }
  finished.clear();
}

size_t RoutineScheduler::running() const {
  return std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished(); });
}

}  // namespace engine
