#pragma once

namespace engine {
class GameObject;
}
class Toast;

// The message bar near the foot of the screen: a dark pill that fades and
// rises in when a message shows, and fades out over its one-second hide.
class ToastView {
 public:
  static Toast* Build(engine::GameObject* canvas);
};
