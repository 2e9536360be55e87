#include "platform/core/log.h"
#include "platform/device/notification_form.h"

namespace engine {
namespace {

// Built without the desktop services: the schedule file is kept as always,
// and a reminder whose time has come is logged, as in a headless run.
class RecordingNotificationForm : public NotificationForm {
 public:
  void Scheduled(const LocalNotification&) override {}
  void CancelledAll() override {}
  void Show(const LocalNotification& notification) override { Log::Info("Reminder: " + notification.title); }
};

}  // namespace

NotificationForm& NotificationForm::Platform() {
  static RecordingNotificationForm form;
  return form;
}

}  // namespace engine
