#pragma once
#include "platform/device/local_notifications.h"

namespace engine {

// How reminders reach the player on this platform. LocalNotifications keeps
// the schedule (and its file); the form hears of every change and shows a
// reminder whose time has come while the game runs. On the desktop the
// schedule file is the whole scheduler; a phone hands each reminder to the
// system's alarm service, which shows it even when the game is not running.
class NotificationForm {
 public:
  virtual ~NotificationForm() = default;
  virtual void Scheduled(const LocalNotification& notification) = 0;
  virtual void CancelledAll() = 0;
  // Only when nobody set LocalNotifications::SetOnShown.
  virtual void Show(const LocalNotification& notification) = 0;

  // The form this build was made with (see UrlForm::Platform).
  static NotificationForm& Platform();
};

}  // namespace engine
