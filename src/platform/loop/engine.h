#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/loop/routine.h"

namespace engine {

class Component;
class GameObject;
class Physics2D;
class Texture;
class TweenRunner;
class WorldPointer;

struct EngineOptions {
  bool headless = false;      // no window, no sound card
  bool virtualClock = false;  // every frame advances exactly frameSeconds
  double frameSeconds = 1.0 / 60.0;
  bool mobile = false;  // behave as a phone: the pointer is a finger
  // The processors the worker pool shares a job among (0: the device's own);
  // a test of the split or a benchmark's one-thread yardstick pins it.
  int processors = 0;
};

// Where the frame's raw input comes from (a window, or nothing when headless).
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual void Poll(InputState& input) = 0;
  // Returns when input arrives or `seconds` have passed, whichever is first.
  virtual void WaitForInput(double seconds);
};

// Draws the world cameras, then the UI canvases.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // False when the frame would be the one on screen already: then nothing
  // is drawn or presented.
  virtual bool Render() = 0;
  // The picture of the current frame, bottom row first like every Texture;
  // empty when there is nothing to draw into.
  virtual Texture ReadPixels() = 0;
  // Writes ReadPixels() as a PNG; false (with a log line) when that fails.
  virtual bool Screenshot(const std::filesystem::path& path) = 0;
};

// Turns the frame's pointer input into UI events (buttons, drags, scrolls).
class UiEventProcessor {
 public:
  virtual ~UiEventProcessor() = default;
  virtual void Process(const InputState& input) = 0;
};

// The running engine: the scene, the frame loop and the services of a frame.
// One engine exists at a time; Engine::Get() reaches it.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  const EngineOptions& options() const { return options_; }

  // One whole frame in the documented order.
  void RunFrame();
  void RunFrames(int count);
  // Runs frames until at least `seconds` of game time have passed.
  void RunFor(double seconds);
  // Between frames in a window: sleeps until input arrives or `seconds`
  // pass. Kept apart from RunFrame, so a host that calls frames itself (a
  // browser's animation frames) can leave it out.
  void WaitForInput(double seconds);

  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Headless frames skip drawing unless a picture of the frame is wanted.
  void RequestRender() { renderRequested_ = true; }
  // Frames handed to the renderer since the engine started.
  uint64_t framesDrawn() const { return framesDrawn_; }

  InputState& input() { return input_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenRunner& tweens() { return *tweens_; }
  Physics2D& physics() { return *physics_; }
  WorldPointer& worldPointer() { return *worldPointer_; }

  void SetEventSource(std::unique_ptr<EventSource> source) { eventSource_ = std::move(source); }
  void SetRenderer(std::unique_ptr<FrameRenderer> renderer) { renderer_ = std::move(renderer); }
  void SetUiEvents(std::unique_ptr<UiEventProcessor> ui) { uiEvents_ = std::move(ui); }
  FrameRenderer* renderer() const { return renderer_.get(); }
  UiEventProcessor* uiEvents() const { return uiEvents_.get(); }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  size_t liveComponents() const { return liveComponents_; }

  // Sends OnApplicationPause to every live component (focus lost / regained).
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

 private:
  friend class GameObject;
  friend class Component;

  void AdvanceClock();
  void RunPendingStarts();
  void RunFixedSteps();
  template <class Hook>
  void ForEachLive(Hook hook);
  void DestroyPending();
  void Register(Component* component);
  void Unregister(Component* component);
  void QueueStart(Component* component) { pendingStart_.push_back(component); }
  void QueueDestroy(GameObject* object) { pendingDestroy_.push_back(object); }
  void AddRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);

  EngineOptions options_;
  InputState input_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<WorldPointer> worldPointer_;
  std::unique_ptr<EventSource> eventSource_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<UiEventProcessor> uiEvents_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order; null once destroyed
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  size_t liveComponents_ = 0;
  bool compactNeeded_ = false;
  bool quitRequested_ = false;
  bool renderRequested_ = false;
  uint64_t framesDrawn_ = 0;
  bool tearingDown_ = false;
  double fixedAccumulator_ = 0;
  double lastRealSeconds_ = -1;
};

}  // namespace engine
