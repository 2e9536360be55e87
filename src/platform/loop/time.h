#pragma once
#include <cstdint>

namespace engine {

// Game time as the engine advances it: real time in play, a virtual clock of
// fixed frames when headless. Inside FixedUpdate, deltaTime is the fixed step.
class Time {
 public:
  static double time() { return time_; }  // game seconds since start, scaled
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static double realtimeSinceStartup() { return realTime_; }  // unscaled, virtual when headless
  static uint64_t frameCount() { return frameCount_; }

 private:
  friend class Engine;
  static void Reset();
  static inline double time_ = 0;
  static inline double realTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline uint64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
