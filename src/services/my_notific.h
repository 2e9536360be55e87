#pragma once
#include <array>
#include <string_view>

#include "platform/device/local_notifications.h"
#include "platform/scene/component.h"

// The reminders: on the very first start nine notifications are handed to
// the device's scheduler, each with its own delay from that moment, and
// never again (also not after an update that keeps the preferences).
class MyNotific : public engine::Component {
 public:
  struct Reminder {
    double delaySeconds;
    std::string_view title;
  };
  static constexpr double kHour = 3600, kDay = 24 * kHour;
  // In the order they are scheduled (so the fifth arrives before the third).
  static constexpr std::array<Reminder, 9> kReminders{{
      {2 * kHour, "Come for the rabbit!😜🐰🌈"},
      {27 * kHour, "😍✨Unicorn is here for you!🦄"},
      {74 * kHour, "Cute pets love you!🙈😻🐶"},
      {5 * kDay, "😇💥🍒New images are ready!"},
      {2 * kDay, "😉Color the cute fox!🦊☺️"},
      {4 * kDay, "🌈🐹🙏Cheer the mouse🐭!"},
      {7 * kDay, "😿☀️Help the kitten!🎨"},
      {9 * kDay, "Look! The🐴 turns into a🦄"},
      {11 * kDay, "Why is monkey laughing?🙊😂"},
  }};

  // Reminder `number` (1 to 9) as the scheduler takes it, with a fresh random id.
  static engine::LocalNotification Build(int number);
  // Schedules the nine unless "FirstOp" says they already were.
  static void ScheduleOnce();

 protected:
  void Start() override { ScheduleOnce(); }
};
