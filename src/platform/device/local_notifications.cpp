#include "platform/device/local_notifications.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>

#include "platform/core/bounds.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/notification_form.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

struct Store {
  std::filesystem::path storeFile;
  bool lost = false;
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

// The latest a reminder may be due, in seconds since the epoch (the year
// 5138): far past any delay the game asks for, and finite, so every stored
// time sorts and writes back as a number.
constexpr double kLatestFireAt = 1e11;

struct OutOfRange : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A number of the file within [low, high]; NaN, infinities and values an
// int or a float cannot hold are refused, never converted.
double NumberIn(const Json& j, const char* name, double low, double high) {
  if (!j.is_number()) throw OutOfRange(std::string(name) + " is not a number");
  const double value = j.get<double>();
  if (!(value >= low && value <= high)) throw OutOfRange(std::string(name) + " is out of range");
  return value;
}

// Throws a Json::exception or OutOfRange when a member is missing, of the
// wrong type or out of its range.
LocalNotification FromJson(const Json& j) {
  LocalNotification n;
  const Json& id = j.at("id");
  if (!id.is_number_integer()) throw OutOfRange("id is not a whole number");
  n.id = static_cast<int>(NumberIn(id, "id", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  n.title = j.at("title").get<std::string>();
  n.body = j.at("body").get<std::string>();
  n.ticker = j.at("ticker").get<std::string>();
  n.sound = j.at("sound").get<bool>();
  n.vibrate = j.at("vibrate").get<bool>();
  n.lights = j.at("lights").get<bool>();
  n.smallIcon = j.at("smallIcon").get<std::string>();
  const Json& c = j.at("smallIconColor");
  if (!c.is_array() || c.size() != 4) throw OutOfRange("smallIconColor is not four channels");
  auto channel = [&](size_t i) { return static_cast<float>(NumberIn(c.at(i), "smallIconColor", 0, 1)); };
  n.smallIconColor = {channel(0), channel(1), channel(2), channel(3)};
  n.largeIcon = j.at("largeIcon").get<std::string>();
  n.fireAt = NumberIn(j.at("fireAt"), "fireAt", 0, kLatestFireAt);
  return n;
}

// The schedule in `file`; nothing when it is missing; `lost` when it is there
// but cannot be read, and then also the error text in `broken` when its
// content is broken.
std::vector<LocalNotification> Read(const std::filesystem::path& file, std::string& broken, bool& lost) {
  if (!DataFolder::Exists(file)) return {};
  const auto text = DataFolder::ReadText(file, bounds::kReminderFileBytes);
  lost = true;
  if (!text) return {};  // already logged; an unreadable file is not a broken one
  auto read = LocalNotifications::ParseSchedule(*text, broken);
  if (!read) return {};
  lost = false;
  return std::move(*read);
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
  // On failure (logged) the schedule stays in memory and the next change tries again.
  DataFolder::WriteAll(state.storeFile, LocalNotifications::FormatSchedule(state.pending));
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
  state.lost = false;
  std::string broken;
  state.pending = file.empty() ? std::vector<LocalNotification>{} : Read(file, broken, state.lost);
  if (!broken.empty()) {
    MoveAside(file, broken);
    Save();
    return;
  }
  const double now = Now();
  const auto missed = std::erase_if(state.pending, [now](const LocalNotification& n) { return n.fireAt <= now; });
  SortBySoonest(state.pending);
  if (missed == 0) return;
  Log::Info("Dropped " + std::to_string(missed) + " reminder(s) that fell due while the game was closed");
  Save();
}

std::optional<std::vector<LocalNotification>> LocalNotifications::ParseSchedule(std::string_view text,
                                                                                std::string& broken) {
  try {
    const Json document = Json::parse(text);
    const Json& list = document.at("notifications");
    if (!list.is_array()) throw OutOfRange("notifications is not a list");
    std::vector<LocalNotification> read;
    for (const Json& entry : list) read.push_back(FromJson(entry));
    return read;
  } catch (const Json::exception& error) {
    broken = error.what();
  } catch (const OutOfRange& error) {
    broken = error.what();
  }
  return std::nullopt;
}

std::string LocalNotifications::FormatSchedule(const std::vector<LocalNotification>& schedule) {
  Json list = Json::array();
  for (const LocalNotification& n : schedule) list.push_back(ToJson(n));
  return Json{{"notifications", list}}.dump(1);
}

bool LocalNotifications::storeLost() { return State().lost; }

void LocalNotifications::Schedule(LocalNotification notification, double fireAfterSeconds) {
  auto& pending = State().pending;
  // Within the times a schedule file may hold (NaN counts as now).
  const double now = Now();
  notification.fireAt = fireAfterSeconds > 0 ? std::min(now + fireAfterSeconds, kLatestFireAt) : now;
  std::erase_if(pending, [&](const LocalNotification& n) { return n.id == notification.id; });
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
