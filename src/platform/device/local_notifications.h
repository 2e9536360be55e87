#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// One reminder as the phone's scheduler takes it.
struct LocalNotification {
  int id = 0;
  std::string title;
  std::string body;
  std::string ticker;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string smallIcon;
  Color smallIconColor;
  std::string largeIcon;
  double fireAt = 0;  // seconds since the Unix epoch; set by Schedule
};

// The local-notification scheduler. The desktop keeps what is scheduled in a
// JSON file (SetStoreFile), so reminders survive the game's exit; those whose
// time has come are shown by ShowDue while the game runs. Without a store
// file the schedule lives in memory only.
class LocalNotifications {
 public:
  using Clock = std::function<double()>;  // seconds since the Unix epoch
  using Shown = std::function<void(const LocalNotification&)>;

  // Reads what an earlier run kept there, replacing the schedule in memory. A
  // missing file is an empty schedule; a broken one is logged and ignored
  // (and replaced by the next change).
  static void SetStoreFile(const std::filesystem::path& file);
  // Schedules `notification` for `fireAfterSeconds` from now; it replaces a
  // scheduled one with the same id.
  static void Schedule(LocalNotification notification, double fireAfterSeconds);
  static void CancelAll();
  // What waits to be shown, soonest first.
  static const std::vector<LocalNotification>& pending();

  // Shows and forgets every notification whose time has come; the number shown.
  static int ShowDue();
  // Where shown notifications go; by default to the log.
  static void SetOnShown(Shown shown);
  // The wall clock by default; tests move time on.
  static void SetClock(Clock clock);
};

}  // namespace engine
