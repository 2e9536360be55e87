#include <emscripten.h>

#include "platform/device/notification_form.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, tessera_ask_notification_permission, (), {
  if (window.Notification && Notification.permission === 'default') Notification.requestPermission();
});
EM_JS(void, tessera_show_notification, (const char* title, const char* body, int id), {
  if (!window.Notification || Notification.permission !== 'granted') return;
  new Notification(UTF8ToString(title), {body : UTF8ToString(body), icon : 'app_icon.png', tag : 'tessera-' + id});
});
// clang-format on

// The Notification API. A page cannot wake itself once it is closed, so a
// reminder shows only while the game's page is open (LocalNotifications
// hands over those that are due); the permission is asked once, when the
// first reminder is scheduled, and a refusal is kept by the browser.
class BrowserNotificationForm : public NotificationForm {
 public:
  void Scheduled(const LocalNotification&) override { tessera_ask_notification_permission(); }
  void CancelledAll() override {}
  void Show(const LocalNotification& notification) override {
    tessera_show_notification(notification.title.c_str(), notification.body.c_str(), notification.id);
  }
};

}  // namespace

NotificationForm& NotificationForm::Platform() {
  static BrowserNotificationForm form;
  return form;
}

}  // namespace engine
