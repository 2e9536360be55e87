#pragma once
#include <vector>

#include "platform/device/local_notifications.h"
#include "platform/device/notification_sink.h"

namespace engine {

// The fake notification service for tests: keeps every reminder it was
// asked to show, in order.
class RecordingNotificationSink : public NotificationSink {
 public:
  void Show(const LocalNotification& notification) override { shown.push_back(notification); }
  std::vector<LocalNotification> shown;
};

}  // namespace engine
