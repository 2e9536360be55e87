#pragma once

namespace engine {

struct LocalNotification;

// Where a reminder goes when its time comes: the desktop's notification
// service in play, a recorder in tests.
class NotificationSink {
 public:
  virtual ~NotificationSink() = default;
  virtual void Show(const LocalNotification& notification) = 0;
};

}  // namespace engine
