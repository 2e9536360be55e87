/*
 * Returns the shared static clock to its starting values, with normal scale and no fixed step
 * active.
 */
#include "platform/loop/time.h"

namespace engine {

void Time::Reset() {
  time_ = 0;
  realTime_ = 0;
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace engine
