#pragma once
#include <memory>
#include <string>

namespace engine {

struct LocalNotification;

// Shows reminders through the freedesktop notification service. libnotify is
// loaded when the first reminder is due, not linked, and the messages go out
// on a thread of their own (a D-Bus call can wait for a slow daemon): a
// machine without the library, a session bus or a notification daemon
// logs one line and the game plays on.
class DesktopNotifier {
 public:
  // `iconPath`: the application icon shown beside the title (may be empty).
  explicit DesktopNotifier(std::string iconPath);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;
  void Show(const LocalNotification& notification);

 private:
  struct Worker;
  std::shared_ptr<Worker> worker_;
  bool started_ = false;
};

}  // namespace engine
