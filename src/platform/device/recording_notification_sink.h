#pragma once
#include <vector>

#include "platform/device/local_notifications.h"

namespace engine {

// The fake notification service for tests: while it lives, every reminder
// whose time comes is kept here, in order, instead of reaching the desktop.
class RecordingNotificationSink {
 public:
  RecordingNotificationSink() {
    LocalNotifications::SetOnShown([this](const LocalNotification& n) { shown.push_back(n); });
  }
  ~RecordingNotificationSink() { LocalNotifications::SetOnShown(nullptr); }
  RecordingNotificationSink(const RecordingNotificationSink&) = delete;
  RecordingNotificationSink& operator=(const RecordingNotificationSink&) = delete;

  std::vector<LocalNotification> shown;
};

}  // namespace engine
