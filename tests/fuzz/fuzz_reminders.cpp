// The reminders' schedule file (notifications.json in the data folder): any
// bytes. An accepted schedule holds only numbers within their ranges (colour
// channels 0 to 1, due times finite and within the schedule's years), and
// written back and read again it is the same schedule, so a start never
// calls the game's own file broken.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "platform/device/local_notifications.h"

namespace {

bool Same(const engine::LocalNotification& a, const engine::LocalNotification& b) {
  const engine::Color &p = a.smallIconColor, &q = b.smallIconColor;
  return a.id == b.id && a.title == b.title && a.body == b.body && a.ticker == b.ticker && a.sound == b.sound &&
         a.vibrate == b.vibrate && a.lights == b.lights && a.smallIcon == b.smallIcon && a.largeIcon == b.largeIcon &&
         a.fireAt == b.fireAt && p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

bool InUnit(float channel) { return channel >= 0 && channel <= 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string broken;
  const auto schedule = engine::LocalNotifications::ParseSchedule(fuzz::Text(data, size), broken);
  fuzz::Check(schedule.has_value() == broken.empty(), "a refusal says why, an acceptance says nothing");
  if (!schedule) return 0;
  for (const engine::LocalNotification& n : *schedule) {
    const engine::Color& c = n.smallIconColor;
    fuzz::Check(InUnit(c.r) && InUnit(c.g) && InUnit(c.b) && InUnit(c.a), "a colour channel outside 0 to 1");
    fuzz::Check(std::isfinite(n.fireAt) && n.fireAt >= 0 && n.fireAt <= 1e11, "a due time out of range");
  }
  const std::string written = engine::LocalNotifications::FormatSchedule(*schedule);
  std::string again;
  const auto reread = engine::LocalNotifications::ParseSchedule(written, again);
  fuzz::Check(reread.has_value(), "the schedule as written is refused when read");
  fuzz::Check(reread->size() == schedule->size(), "the schedule lost or gained reminders");
  for (size_t i = 0; i < schedule->size(); ++i) fuzz::Check(Same((*schedule)[i], (*reread)[i]), "a reminder changed");
  return 0;
}
