#pragma once
#include <memory>
#include <string>

#include "platform/device/notification_sink.h"

namespace engine {

// Shows reminders through the freedesktop notification service. libnotify is
// loaded when the first reminder is due, not linked, and the messages go out
// on a thread of their own (a D-Bus call can wait for a slow daemon): a
// machine without the library, a session bus or a notification daemon
// logs one line and the game plays on.
class DesktopNotificationSink : public NotificationSink {
 public:
  // `iconPath`: the application icon shown beside the title (may be empty).
  explicit DesktopNotificationSink(std::string iconPath);
  ~DesktopNotificationSink() override;
  void Show(const LocalNotification& notification) override;

 private:
  struct Worker;
  std::shared_ptr<Worker> worker_;
  bool started_ = false;
};

}  // namespace engine
