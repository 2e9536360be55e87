#pragma once
#include "platform/loop/routine.h"
#include "platform/rendering/sprite.h"
#include "platform/scene/component.h"

namespace engine {
class Image;
class VideoPlayer;
}  // namespace engine

// The loading screen shown over the library while it builds: plays its
// clip once and goes away at the clip's end, or at once when tapped. A clip
// that cannot play is logged once and a still from the kit is shown briefly
// instead; the game starts either way.
class LoadingIntro : public engine::Component {
 public:
  static constexpr double kStillSeconds = 1;

  engine::VideoPlayer* videoPlayer = nullptr;
  engine::Image* screen = nullptr;  // where the clip plays
  engine::Sprite still;             // shown when the clip cannot play

  // The player tapped the screen or its back button.
  void Skip();
  bool finished() const { return finished_; }

 protected:
  void Start() override;

 private:
  void Finish();
  engine::Routine EndAfterStill();
  bool finished_ = false;
};
