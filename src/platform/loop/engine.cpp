/*
 * Runs the game one frame at a time and keeps the scene it acts on. RunFrame fixes the order:
 * clock, tasks from other threads, input, starts, fixed steps, pointer and UI events, updates,
 * routines, tweens, drawing, destruction. Components sit in one list that hooks walk by index;
 * destroying one leaves a null there until DestroyPending compacts the list at the end of the
 * frame. Time's static fields are advanced here and read by the rest of the game.
 */
#include "platform/loop/engine.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/input/world_pointer.h"
#include "platform/loop/main_thread_queue.h"
#include "platform/loop/time.h"
#include "platform/loop/tween.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/game_object.h"

namespace engine {
namespace {
Engine* running = nullptr;
constexpr double kMaxFrameSeconds = 0.1;  // a stall does not fast-forward the game
// On the real clock at time scale 1, a frame of at most 0.1 s needs five or six steps of 0.02 s,
// so this limit is not reached.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options),
      routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenRunner>()),
      physics_(std::make_unique<Physics2D>()),
      worldPointer_(std::make_unique<WorldPointer>()) {
  if (running) Log::Error("a second engine was created; the first one is no longer reachable");
  running = this;
  Time::Reset();
  input_.touchSimulatesMouse = options_.mobile;
}

Engine::~Engine() {
  // Makes Unregister return at once, so the component lists are not edited while the scene is
  // freed.
  tearingDown_ = true;
  // Hooks first, while everything still exists; then free the scene.
  for (auto& root : roots_) root->RunDestroyHooks();
  roots_.clear();
  uiEvents_.reset();
  renderer_.reset();
  eventSource_.reset();
  routines_.reset();
  // Cleared last, so destructors run by the resets above can still use Engine::Get(). A newer
  // engine that took the pointer over keeps it.
  if (running == this) running = nullptr;
}

// Exists() must be true before this is called.
Engine& Engine::Get() { return *running; }
bool Engine::Exists() { return running != nullptr; }

void Engine::AddRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }

// Passes ownership to the caller and keeps the order of the other roots; null when the object is
// not a root.
std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Engine::Register(Component* component) {
  component->registrySlot_ = components_.size();
  components_.push_back(component);
  ++liveComponents_;
}

void Engine::Unregister(Component* component) {
  if (tearingDown_) return;
  // The queue holds raw pointers, so a component that never started has to leave it before it is
  // freed.
  if (!component->started_) std::erase(pendingStart_, component);
  // The slot is cleared and the list compacted once at the end of the frame,
  // so destroying thousands of cells costs no search.
  const size_t slot = component->registrySlot_;
  if (slot < components_.size() && components_[slot] == component) {
    components_[slot] = nullptr;
    --liveComponents_;
    compactNeeded_ = true;
  }
}

void Engine::AdvanceClock() {
  double dt;
  if (options_.virtualClock) {
    dt = options_.frameSeconds;
  } else {
    const double now = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
    // The first frame has no earlier reading and takes frameSeconds. A stall of 2 s counts as 0.1
    // s, so realTime_ falls behind the wall clock too.
    dt = lastRealSeconds_ < 0 ? options_.frameSeconds : std::min(now - lastRealSeconds_, kMaxFrameSeconds);
    lastRealSeconds_ = now;
  }
  Time::frameCount_++;
  Time::unscaledDeltaTime_ = static_cast<float>(dt);
  Time::deltaTime_ = static_cast<float>(dt * Time::timeScale_);
  Time::realTime_ += dt;
  Time::time_ += dt * Time::timeScale_;
}

// Hooks may add or destroy components: indexing survives the list growing, and destroyed entries
// read as null.
template <class Hook>
void Engine::ForEachLive(Hook hook) {
  const size_t count = components_.size();  // components added now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) hook(*c);
  }
}

void Engine::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    // Whatever a Start() queues lands in the emptied list and is started by the next pass of this
    // same call.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // A component can be queued more than once; Start still runs once.
      if (c->started_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += Time::deltaTime_;
  const double step = Time::fixedDeltaTime_;
  int steps = 0;
  while (fixedAccumulator_ >= step - 1e-9 && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    Time::inFixedStep_ = true;
    ForEachLive([](Component& c) { c.FixedUpdate(); });
    physics_->Step();
    Time::inFixedStep_ = false;
  }
  // Drops the backlog at the limit, so a slow frame does not burden the next: of 0.25 s, eight
  // steps use 0.16 s and the other 0.09 s is forgotten.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void Engine::SendApplicationPause(bool paused) {
  ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
  ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::RunFrame() {
  AdvanceClock();
  MainThreadQueue::Instance().Drain();
  if (eventSource_) eventSource_->Poll(input_);
  input_.BeginFrame();
  // The current frame still runs to its end; RunFrames and RunFor check the flag between frames.
  if (input_.quitRequested()) quitRequested_ = true;
  for (bool focused : input_.focusChanges()) SendApplicationPause(!focused);
  RunPendingStarts();

  RunFixedSteps();
  worldPointer_->Process(input_);
  if (uiEvents_) uiEvents_->Process(input_);

  // Components made during the fixed steps or by pointer and UI events get Start before their
  // first Update.
  RunPendingStarts();
  ForEachLive([](Component& c) { c.Update(); });
  routines_->RunFramePhase(Time::frameCount_, Time::time_, Time::realTime_);
  tweens_->Step(Time::deltaTime_, Time::unscaledDeltaTime_);
  ForEachLive([](Component& c) { c.LateUpdate(); });

  // framesDrawn_ counts only the frames for which Render() returned true.
  if (renderer_ && (!options_.headless || renderRequested_) && renderer_->Render()) ++framesDrawn_;
  renderRequested_ = false;
  routines_->RunEndOfFramePhase(Time::frameCount_);
  DestroyPending();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Engine::RunFor(double seconds) {
  // The small margin absorbs rounding: one second of 1/60 s frames takes 60 frames, not 61.
  const double end = Time::time_ + seconds - 1e-9;
  while (Time::time_ < end && !quitRequested_) RunFrame();
}

void EventSource::WaitForInput(double seconds) {
  // The default watches no input and sleeps the full time, cut to whole milliseconds.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

void Engine::WaitForInput(double seconds) {
  if (seconds <= 0) return;
  if (eventSource_)
    eventSource_->WaitForInput(seconds);
  else
    SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

void Engine::DestroyPending() {
  // Destroying an object may queue others, so this repeats until the queue stays empty.
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    // Objects whose ancestor is in the batch go with it; decide that while
    // every pointer is still valid.
    std::unordered_set<GameObject*> inBatch(batch.begin(), batch.end());
    std::vector<GameObject*> tops;
    for (GameObject* object : batch) {
      bool underAnother = false;
      // With a parent and its child both queued, only the parent is kept; the child is freed along
      // with it and must not be destroyed a second time.
      for (GameObject* p = object->parent_; p && !underAnother; p = p->parent_) underAnother = inBatch.count(p) > 0;
      if (!underAnother) tops.push_back(object);  // Destroy queues an object once
    }
    for (GameObject* object : tops) GameObject::DestroyImmediate(object);
  }
  if (compactNeeded_) {
    std::erase(components_, nullptr);
    // Erasing shifts entries: in [A, null, B], B moves from slot 2 to 1, and Unregister would miss
    // it under the old number.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registrySlot_ = i;
    compactNeeded_ = false;
  }
}

}  // namespace engine
