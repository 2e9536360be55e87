/*
 * Builds the reminder notifications and schedules the whole table in one go, with a stored flag
 * that makes later starts return early unless the notification store was lost.
 */
#include "services/my_notific.h"

#include <random>

#include "platform/core/log.h"
#include "platform/storage/player_prefs.h"
#include "services/saved_state.h"

using engine::PlayerPrefs;

namespace {

constexpr engine::Color kSmallIconColor{0, 0.5f, 0, 1};

int RandomId() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 2147483646)(generator);
}

}  // namespace

engine::LocalNotification MyNotific::Build(int number) {
  engine::LocalNotification n;
  n.id = RandomId();
  // Numbers count from 1 and the table from 0; at() throws std::out_of_range for a number outside
  // 1 to 9.
  n.title = std::string(kReminders.at(number - 1).title);
  n.body = "";
  n.ticker = "Ticker";
  n.sound = n.vibrate = n.lights = true;
  n.smallIcon = "heart";
  n.smallIconColor = kSmallIconColor;
  n.largeIcon = "app_icon";
  return n;
}

void MyNotific::ScheduleOnce() {
  using saved_state::kNextReminderKey;
  if (PlayerPrefs::GetInt(saved_state::kRemindersScheduledKey) == 1) {
    // Scheduled on an earlier start, but their file was lost since: again,
    // counted from now, rather than never.
    if (!engine::LocalNotifications::storeLost()) return;
    engine::Log::Info("The reminders' schedule was lost; scheduling them again");
  }
  PlayerPrefs::SetInt(saved_state::kRemindersScheduledKey, 1);
  PlayerPrefs::SetInt(kNextReminderKey, 1);
  for (int k = 1; k <= static_cast<int>(kReminders.size()); ++k) {
    // The stored number starts at 1 and moves on after each scheduling, so every k matches in
    // turn. It ends at 9, as the last pass does not advance it.
    if (PlayerPrefs::GetInt(kNextReminderKey) != k) continue;
    engine::LocalNotifications::Schedule(Build(k), kReminders[k - 1].delaySeconds);
    if (k < static_cast<int>(kReminders.size())) PlayerPrefs::SetInt(kNextReminderKey, k + 1);
  }
  PlayerPrefs::Save();
}
