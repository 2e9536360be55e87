#include "platform/core/log.h"
#include "platform/device/notification_form.h"

namespace engine {
namespace {

// The schedule file is the desktop's whole scheduler, so scheduling asks
// nothing more of the desktop; a reminder whose time has come is logged.
class DesktopNotificationForm : public NotificationForm {
 public:
  void Scheduled(const LocalNotification&) override {}
  void CancelledAll() override {}
  void Show(const LocalNotification& notification) override { Log::Info("Reminder: " + notification.title); }
};

}  // namespace

NotificationForm& NotificationForm::Platform() {
  static DesktopNotificationForm form;
  return form;
}

}  // namespace engine
