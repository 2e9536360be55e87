#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
// time comes while the game runs are shown by ShowDue, which the game calls
// every frame. A phone shows a reminder whenever it falls due; the desktop
// cannot while the game is closed, and a reminder days late is worse than
// none, so those are dropped when the file is read. Without a store file the
// schedule lives in memory only.
class LocalNotifications {
 public:
  using Clock = std::function<double()>;  // seconds since the Unix epoch
  using Shown = std::function<void(const LocalNotification&)>;

  // Reads what an earlier run kept there, replacing the schedule in memory,
  // and drops what fell due meanwhile. A missing file is an empty schedule;
  // a broken one is moved aside (file + ".broken"), logged once and replaced
  // by an empty schedule, so the next start reads a sound file.
  static void SetStoreFile(const std::filesystem::path& file);
  // True when the last SetStoreFile found a schedule there it could not use
  // (broken, out of range, not a regular file): what it held is gone, so the
  // game may schedule its own reminders again.
  static bool storeLost();
  // The file's text and back: a list under "notifications", every member
  // present, of its type and within its range (ids fit an int, colour
  // channels 0 to 1, due times finite). Nothing, and the reason, otherwise.
  static std::optional<std::vector<LocalNotification>> ParseSchedule(std::string_view text, std::string& broken);
  static std::string FormatSchedule(const std::vector<LocalNotification>& schedule);
  // Schedules `notification` for `fireAfterSeconds` from now; it replaces a
  // scheduled one with the same id.
  static void Schedule(LocalNotification notification, double fireAfterSeconds);
  static void CancelAll();
  // What waits to be shown, soonest first.
  static const std::vector<LocalNotification>& pending();

  // Shows and forgets every notification whose time has come; the number shown.
  static int ShowDue();
  // Where due notifications go instead of the default (the desktop's
  // notification service; headless, only a log line). Tests use a
  // RecordingNotificationSink, which sets this while it lives.
  static void SetOnShown(Shown shown);
  // The wall clock by default; tests move time on.
  static void SetClock(Clock clock);
};

}  // namespace engine
