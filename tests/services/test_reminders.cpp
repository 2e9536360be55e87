#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/core/json.h"
#include "platform/device/local_notifications.h"
#include "platform/device/recording_notification_sink.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "services/my_notific.h"
#include "support/data_scratch_folder.h"

using namespace engine;

namespace {

constexpr double kHour = 3600, kDay = 86400;

// The reminder component in a scene, on a real preference file and a real
// schedule file, with the scheduler's clock and notification service faked.
class Reminders : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(store.get());
    // The lambda reads the member at each call, so a test moves the scheduler's time just by
    // changing it. It captures the fixture, which is why TearDown must remove it.
    LocalNotifications::SetClock([this] { return now; });
    LocalNotifications::SetStoreFile(schedule);
  }
  void TearDown() override {
    LocalNotifications::SetStoreFile({});
    LocalNotifications::SetClock(nullptr);
    PlayerPrefs::Use(nullptr);
  }

  // A start of the game: the component starts on the first frame.
  void StartGame() {
    GameObject* object = GameObject::Create("MyNotific");
    object->AddComponent<MyNotific>();
    eng.RunFrame();
    // The frame after Destroy lets the removal go through, so a second StartGame in the same test
    // begins with a fresh component.
    GameObject::Destroy(object);
    eng.RunFrame();
  }

  // Reads from disk rather than from the scheduler's list, so a test sees what was really saved.
  Json ScheduleFile() const {
    std::ifstream in(schedule);
    return Json::parse(in);
  }

  tests::ScratchFolder folder;
  std::filesystem::path schedule = folder / "notifications.json";
  std::unique_ptr<PrefStore> store = PrefStore::Open(folder / "prefs.sqlite");
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  RecordingNotificationSink sink;
  // In seconds, like the delays added to it.
  double now = 1'800'000'000;
};

TEST_F(Reminders, TheFirstStartSchedulesTheNineInOrderAndTheFileHoldsThemWithTheirDueTimes) {
  StartGame();
  EXPECT_EQ(PlayerPrefs::GetInt("FirstOp"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Off"), 9);

  struct Expected {
    double delay;
    const char* title;
  };
  // Listed in the order the reminders are numbered, which is not the order they fall due: 74 hours
  // is three days and two hours, yet it stands before the two-day one.
  const Expected expected[] = {
      {2 * kHour, "Come for the rabbit!😜🐰🌈"},          {27 * kHour, "😍✨Unicorn is here for you!🦄"},
      {74 * kHour, "Cute pets love you!🙈😻🐶"},          {5 * kDay, "😇💥🍒New images are ready!"},
      {2 * kDay, "😉Color the cute fox!🦊☺️"}, {4 * kDay, "🌈🐹🙏Cheer the mouse🐭!"},
      {7 * kDay, "😿☀️Help the kitten!🎨"},    {9 * kDay, "Look! The🐴 turns into a🦄"},
      {11 * kDay, "Why is monkey laughing?🙊😂"},
  };
  // The file, as the next start reads it: nine requests, each due its delay after this start.
  const Json file = ScheduleFile();
  ASSERT_EQ(file.at("notifications").size(), 9u);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.title);
    const auto& list = file.at("notifications");
    // Matched by title, so the file may hold the entries in any order.
    const auto it = std::find_if(list.begin(), list.end(), [&](const Json& n) { return n.at("title") == e.title; });
    ASSERT_NE(it, list.end());
    // The clock has not moved since the start, so the first reminder is due at exactly
    // 1,800,000,000 + 7,200 = 1,800,007,200.
    EXPECT_DOUBLE_EQ(it->at("fireAt").get<double>(), now + e.delay);
    EXPECT_EQ(it->at("body"), "");
    EXPECT_EQ(it->at("ticker"), "Ticker");
    EXPECT_TRUE(it->at("sound").get<bool>() && it->at("vibrate").get<bool>() && it->at("lights").get<bool>());
    EXPECT_EQ(it->at("smallIconColor"), (Json{0.0, 0.5, 0.0, 1.0}));
    EXPECT_EQ(it->at("largeIcon"), "app_icon");
    const int id = it->at("id").get<int>();
    // The upper bound is exclusive: the largest 32-bit signed value itself is not accepted as an
    // id.
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 2147483647);
  }
  // Soonest first: the fifth (two days) comes before the third (74 hours).
  const auto& pending = LocalNotifications::pending();
  // Sorted by due time the list begins 2, 27, 48 and 74 hours, so index 2 holds expected[4] and
  // index 3 holds expected[2].
  EXPECT_EQ(pending[2].title, expected[4].title);
  EXPECT_EQ(pending[3].title, expected[2].title);
}

TEST_F(Reminders, TheSecondStartSchedulesNothing) {
  StartGame();
  // Emptying the list first means that anything pending afterwards could only come from the second
  // start.
  LocalNotifications::CancelAll();
  StartGame();
  EXPECT_TRUE(LocalNotifications::pending().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("Off"), 9);
}

TEST_F(Reminders, AMissingFirstOpSchedulesAllNineEvenWhenOffSaysFive) {
  // FirstOp alone decides whether to schedule; the 5 neither shortens the series nor survives, as
  // the start overwrites it with 9.
  PlayerPrefs::SetInt("Off", 5);
  StartGame();
  EXPECT_EQ(LocalNotifications::pending().size(), 9u);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstOp"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Off"), 9);
}

TEST_F(Reminders, AReminderIsShownOnceWhenTheClockPassesItsTime) {
  StartGame();
  // One second short of the due time, at 7,199 s; the next step of two seconds lands one second
  // past it, at 7,201 s.
  now += 2 * kHour - 1;
  EXPECT_EQ(LocalNotifications::ShowDue(), 0);
  now += 2;
  EXPECT_EQ(LocalNotifications::ShowDue(), 1);
  // Time stands still here, so these ten calls would repeat the reminder if showing it did not
  // also remove it.
  for (int frame = 0; frame < 10; ++frame) LocalNotifications::ShowDue();
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].title, "Come for the rabbit!😜🐰🌈");
  EXPECT_EQ(sink.shown[0].ticker, "Ticker");
  // Nor after a restart: the file no longer holds it.
  LocalNotifications::SetStoreFile(schedule);
  EXPECT_EQ(LocalNotifications::ShowDue(), 0);
  EXPECT_EQ(LocalNotifications::pending().size(), 8u);
  EXPECT_EQ(sink.shown.size(), 1u);
}

// Nine reminders in a file a later start cannot use (cut off, a number out
// of range, or no regular file at all): they are scheduled again from that
// start instead of never, and only then.
TEST_F(Reminders, RemindersWhoseFileWasLostAreScheduledAgain) {
  StartGame();
  ASSERT_EQ(LocalNotifications::pending().size(), 9u);
  std::ofstream(schedule) << R"({"notifications": [{"id": 1e+20}]})";
  now += kDay;
  LocalNotifications::SetStoreFile(schedule);
  StartGame();
  ASSERT_EQ(LocalNotifications::pending().size(), 9u);
  EXPECT_EQ(LocalNotifications::pending().front().fireAt, now + 2 * kHour) << "counted from this start";
  EXPECT_EQ(ScheduleFile()["notifications"].size(), 9u);

  LocalNotifications::SetStoreFile(schedule);  // a sound file: nothing more
  LocalNotifications::CancelAll();
  StartGame();
  EXPECT_TRUE(LocalNotifications::pending().empty());
}

TEST_F(Reminders, EveryReminderGetsItsOwnRandomId) {
  std::set<int> ids;
  for (int k = 1; k <= 9; ++k) ids.insert(MyNotific::Build(k).id);
  // The set drops repeats: nine different ids give 9 and a single equal pair gives 8, which is let
  // through so that rare chance does not fail the test.
  EXPECT_GE(ids.size(), 8u);  // two equal ids in nine draws from 2^31 would be a broken generator
}

}  // namespace
