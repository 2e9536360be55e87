#include "platform/device/desktop/desktop_notifier.h"
#include "platform/device/notification_form.h"
#include "platform/storage/assets.h"

namespace engine {
namespace {

// The schedule file is the desktop's whole scheduler, so scheduling asks
// nothing more of the desktop; a reminder whose time has come goes to the
// freedesktop notification service.
class DesktopNotificationForm : public NotificationForm {
 public:
  void Scheduled(const LocalNotification&) override {}
  void CancelledAll() override {}
  void Show(const LocalNotification& notification) override { Notifier().Show(notification); }

 private:
  static DesktopNotifier& Notifier() {
    // Made on first use and never freed: its worker may still be talking to the daemon at exit.
    static auto* notifier = new DesktopNotifier(Assets::Path("ui/app_icon.png").string());
    return *notifier;
  }
};

}  // namespace

NotificationForm& NotificationForm::Platform() {
  static DesktopNotificationForm form;
  return form;
}

}  // namespace engine
