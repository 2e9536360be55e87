/*
 * Keeps reminders in one in-memory list sorted by due time and mirrors that list to a JSON file
 * when it changes. SetStoreFile loads the list, Schedule and CancelAll edit it, and ShowDue takes
 * due entries off its front, so a path that adds entries has to sort them. The clock, the display
 * hook and the file path live in the same static state; SetClock has to come before SetStoreFile
 * if the loaded entries are to be judged by that clock.
 */
#include "platform/device/local_notifications.h"

#include <algorithm>
#include <chrono>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/notification_form.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

struct Store {
  std::filesystem::path storeFile;
  std::vector<LocalNotification> pending;
  LocalNotifications::Shown shown;
  LocalNotifications::Clock clock;
};

Store& State() {
  static Store store;
  return store;
}

double Now() {
  if (State().clock) return State().clock();
  // The system clock is used because fireAt is stored and compared again in a later run, where a
  // steady clock's start point could differ.
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Json ToJson(const LocalNotification& n) {
  const Color& c = n.smallIconColor;
  return {{"id", n.id},
          {"title", n.title},
          {"body", n.body},
          {"ticker", n.ticker},
          {"sound", n.sound},
          {"vibrate", n.vibrate},
          {"lights", n.lights},
          {"smallIcon", n.smallIcon},
          {"smallIconColor", {c.r, c.g, c.b, c.a}},
          {"largeIcon", n.largeIcon},
          {"fireAt", n.fireAt}};
}

// Throws a Json::exception when a member is missing or of the wrong type.
LocalNotification FromJson(const Json& j) {
  LocalNotification n;
  n.id = j.at("id").get<int>();
  n.title = j.at("title").get<std::string>();
  n.body = j.at("body").get<std::string>();
  n.ticker = j.at("ticker").get<std::string>();
  n.sound = j.at("sound").get<bool>();
  n.vibrate = j.at("vibrate").get<bool>();
  n.lights = j.at("lights").get<bool>();
  n.smallIcon = j.at("smallIcon").get<std::string>();
  const Json& c = j.at("smallIconColor");
  // Read by position, so the order must match the r, g, b, a array that ToJson writes.
  n.smallIconColor = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>()};
  n.largeIcon = j.at("largeIcon").get<std::string>();
  n.fireAt = j.at("fireAt").get<double>();
  return n;
}

// The schedule in `file`; nothing when it is missing; an error text when it is broken.
std::vector<LocalNotification> Read(const std::filesystem::path& file, std::string& broken) {
  if (!DataFolder::Exists(file)) return {};
  const auto text = DataFolder::ReadText(file);
  if (!text) return {};  // already logged; an unreadable file is not a broken one
  try {
    const Json document = Json::parse(*text);
    std::vector<LocalNotification> read;
    // One bad entry throws and gives up the whole list, including the entries already read.
    for (const Json& entry : document.at("notifications")) read.push_back(FromJson(entry));
    return read;
  } catch (const Json::exception& error) {
    // The text doubles as the signal: a missing file also yields an empty list, and only a
    // non-empty `broken` makes SetStoreFile move the file aside.
    broken = error.what();
    return {};
  }
}

// Keeps the broken file for a look (replacing an older one) and starts afresh.
void MoveAside(const std::filesystem::path& file, const std::string& why) {
  std::filesystem::path aside = file;
  aside += ".broken";
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) {
    Log::Warning("The notification schedule " + file.string() + " is broken (" + why +
                 ") and could not be moved aside: " + error.message());
    return;
  }
  Log::Warning("The notification schedule " + file.string() + " is broken (" + why + "); moved to " + aside.string() +
               " and started afresh");
}

void Save() {
  const Store& state = State();
  if (state.storeFile.empty()) return;
  Json list = Json::array();
  for (const LocalNotification& n : state.pending) list.push_back(ToJson(n));
  // On failure (logged) the schedule stays in memory and the next change tries again.
  DataFolder::WriteAll(state.storeFile, Json{{"notifications", list}}.dump(1));
}

void SortBySoonest(std::vector<LocalNotification>& list) {
  // Stable, so reminders due at the same moment keep the order they were added in.
  std::stable_sort(list.begin(), list.end(),
                   [](const LocalNotification& a, const LocalNotification& b) { return a.fireAt < b.fireAt; });
}

}  // namespace

void LocalNotifications::SetStoreFile(const std::filesystem::path& file) {
  Store& state = State();
  state.storeFile = file;
  std::string broken;
  state.pending = file.empty() ? std::vector<LocalNotification>{} : Read(file, broken);
  if (!broken.empty()) {
    // The move comes first because Save writes to this same path.
    MoveAside(file, broken);
    Save();
    return;
  }
  const double now = Now();
  // The bound is the same as in ShowDue: at now = 1000 an entry for 1000 is dropped and one for
  // 1000.5 stays.
  const auto missed = std::erase_if(state.pending, [now](const LocalNotification& n) { return n.fireAt <= now; });
  SortBySoonest(state.pending);
  if (missed == 0) return;
  Log::Info("Dropped " + std::to_string(missed) + " reminder(s) that fell due while the game was closed");
  Save();
}

void LocalNotifications::Schedule(LocalNotification notification, double fireAfterSeconds) {
  auto& pending = State().pending;
  // A negative delay counts as zero: at 1000, a delay of -5 gives 1000 and is due at the next
  // ShowDue, while 90 gives 1090.
  notification.fireAt = Now() + std::max(fireAfterSeconds, 0.0);
  std::erase_if(pending, [&](const LocalNotification& n) { return n.id == notification.id; });
  // The form is told after fireAt is set and before the move below empties `notification`.
  if (!Device::headless()) NotificationForm::Platform().Scheduled(notification);
  pending.push_back(std::move(notification));
  SortBySoonest(pending);
  Save();
}

void LocalNotifications::CancelAll() {
  State().pending.clear();
  Save();
  if (!Device::headless()) NotificationForm::Platform().CancelledAll();
}

// Refers to the live list: the next Schedule, CancelAll or ShowDue can invalidate iterators into
// it.
const std::vector<LocalNotification>& LocalNotifications::pending() { return State().pending; }

int LocalNotifications::ShowDue() {
  auto& pending = State().pending;
  const double now = Now();
  std::vector<LocalNotification> due;
  while (!pending.empty() && pending.front().fireAt <= now) {
    due.push_back(std::move(pending.front()));
    pending.erase(pending.begin());
  }
  if (due.empty()) return 0;
  Save();  // before showing, so a handler that schedules again is not overwritten
  // Walks the local list, so a handler may schedule or cancel without disturbing this loop; a
  // reminder it adds with no delay waits for the next call.
  for (const LocalNotification& n : due) {
    if (State().shown)
      State().shown(n);
    else if (Device::headless())
      Log::Info("Reminder: " + n.title);
    else
      NotificationForm::Platform().Show(n);
  }
  return static_cast<int>(due.size());
}

void LocalNotifications::SetOnShown(Shown shown) { State().shown = std::move(shown); }
void LocalNotifications::SetClock(Clock clock) { State().clock = std::move(clock); }

}  // namespace engine
