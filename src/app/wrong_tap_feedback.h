#pragma once
#include "platform/scene/component.h"

namespace engine {
class AudioSource;
}
class Side;

// A wrong cell is heard, and on a phone felt: each error mark plays the
// error sound (when sound is on) and asks for the board's short vibration
// (when vibration is on). A drag across many wrong cells is heard as it
// is painted, at most once every kGapSeconds, the way the brush is.
class WrongTapFeedback : public engine::Component {
 public:
  static constexpr double kGapSeconds = 0.15;

  Side* side = nullptr;
  engine::AudioSource* errorSound = nullptr;

  void Feedback();

 protected:
  void Start() override;

 private:
  double last_ = -1;
};
