/*
 * Checks the LocalNotifications schedule: entries are kept in order of their due time, written to
 * a JSON file and shown once the clock has reached them. The fixture supplies a clock moved by
 * hand, a store file in a scratch folder and a sink that records what was shown, so no test waits
 * for real time to pass. Giving SetStoreFile an empty path empties the schedule in memory, and
 * giving it the store's path reads the file again; together they act out the game ending and
 * starting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/device/local_notifications.h"
#include "platform/device/recording_notification_sink.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "support/fifo_and_device_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  // The clock goes in before the store, because loading compares due times with the current time
  // and drops those that have passed.
  LocalNotificationsTest() {
    LocalNotifications::SetClock([this] { return now_; });
    LocalNotifications::SetStoreFile(store_);
  }
  // LocalNotifications is static and outlives the fixture, so it must let go of the store path and
  // of the clock, whose lambda reads now_ through `this`, before the members are destroyed.
  ~LocalNotificationsTest() override {
    LocalNotifications::SetStoreFile({});
    LocalNotifications::SetClock(nullptr);
  }

  static LocalNotification Reminder(int id, std::string title) {
    LocalNotification n;
    n.id = id;
    n.title = std::move(title);
    n.ticker = "Ticker";
    n.smallIcon = "heart";
    // Each channel is exact in binary, so the colour can be compared for equality after its trip
    // through the file.
    n.smallIconColor = {0, 0.5f, 0, 1};
    n.largeIcon = "app_icon";
    return n;
  }

  static std::vector<std::string> PendingTitles() {
    std::vector<std::string> titles;
    for (const auto& n : LocalNotifications::pending()) titles.push_back(n.title);
    return titles;
  }

  tests::ScratchFolder folder_;
  // Built from folder_, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  fs::path store_ = folder_ / "notifications.json";
  std::vector<std::string> ShownTitles() const {
    std::vector<std::string> titles;
    for (const auto& n : sink_.shown) titles.push_back(n.title);
    return titles;
  }

  // Gives the raw bytes of the file, and an empty string when it cannot be opened.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The time in seconds that the clock reports; tests add to it to let hours pass.
  double now_ = 1'000'000;
  RecordingNotificationSink sink_;
};

TEST_F(LocalNotificationsTest, TheScheduleSurvivesARestart) {
  // The emoji take four bytes each in UTF-8, so the title also shows that such text survives the
  // file unchanged.
  LocalNotification rabbit = Reminder(7, "Come for the rabbit!😜🐰🌈");
  rabbit.body = "";
  rabbit.lights = false;
  LocalNotifications::Schedule(rabbit, 2 * 3600);
  // Scheduled second but due first, 3600 seconds against 7200, so it has to lead the list after
  // the reload.
  LocalNotifications::Schedule(Reminder(8, "Color the cute fox!"), 3600);

  LocalNotifications::SetStoreFile({});  // as if the game had ended
  EXPECT_TRUE(LocalNotifications::pending().empty());
  LocalNotifications::SetStoreFile(store_);

  EXPECT_EQ(PendingTitles(), (std::vector<std::string>{"Color the cute fox!", "Come for the rabbit!😜🐰🌈"}));
  const LocalNotification& read = LocalNotifications::pending()[1];
  EXPECT_EQ(read.id, 7);
  // The stored time is absolute, not the delay: 1,000,000 + 7,200 = 1,007,200. A restart therefore
  // does not start the wait again.
  EXPECT_EQ(read.fireAt, now_ + 2 * 3600);
  EXPECT_EQ(read.ticker, "Ticker");
  EXPECT_FALSE(read.lights);
  EXPECT_TRUE(read.sound);
  EXPECT_EQ(read.smallIcon, "heart");
  EXPECT_EQ(read.smallIconColor, (Color{0, 0.5f, 0, 1}));
  EXPECT_EQ(read.largeIcon, "app_icon");
}

TEST_F(LocalNotificationsTest, ASameIdReplacesAndCancelAllEmptiesTheFile) {
  LocalNotifications::Schedule(Reminder(1, "old"), 60);
  LocalNotifications::Schedule(Reminder(1, "new"), 120);
  EXPECT_EQ(PendingTitles(), std::vector<std::string>{"new"});
  LocalNotifications::CancelAll();
  // Reading the file again shows that the cancelling reached it and not only the list in memory.
  LocalNotifications::SetStoreFile(store_);
  EXPECT_TRUE(LocalNotifications::pending().empty());
}

TEST_F(LocalNotificationsTest, DueNotificationsAreShownOnceInTheirOrder) {
  LocalNotifications::Schedule(Reminder(1, "two hours"), 2 * 3600);
  LocalNotifications::Schedule(Reminder(2, "two days"), 2 * 86400);
  LocalNotifications::Schedule(Reminder(3, "one hour"), 3600);
  EXPECT_EQ(LocalNotifications::ShowDue(), 0);
  // 10,800 seconds on, the entries at 3,600 and 7,200 are due and the one at 172,800 is not. The
  // second ShowDue returns 0 because shown entries leave the schedule.
  now_ += 3 * 3600;
  EXPECT_EQ(LocalNotifications::ShowDue(), 2);
  EXPECT_EQ(LocalNotifications::ShowDue(), 0);
  // Due time sets the order, not the id or the order of scheduling: id 3 comes before id 1.
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"one hour", "two hours"}));
  LocalNotifications::SetStoreFile(store_);  // shown ones are gone from the file too
  EXPECT_EQ(PendingTitles(), std::vector<std::string>{"two days"});
}

TEST_F(LocalNotificationsTest, ReminderTimesThatPassedWhileTheGameWasClosedAreDroppedNotShownLate) {
  LocalNotifications::Schedule(Reminder(1, "two hours"), 2 * 3600);
  LocalNotifications::Schedule(Reminder(2, "two days"), 2 * 86400);
  LocalNotifications::SetStoreFile({});  // the game ends
  // 18,000 seconds pass the first reminder's 7,200 but not the second's 172,800. Unlike a reminder
  // that falls due while the game runs, one found overdue on loading is never shown.
  now_ += 5 * 3600;                      // and starts again five hours later
  tests::LogCapture log;
  LocalNotifications::SetStoreFile(store_);
  EXPECT_EQ(PendingTitles(), std::vector<std::string>{"two days"});
  EXPECT_EQ(LocalNotifications::ShowDue(), 0);
  EXPECT_TRUE(sink_.shown.empty());
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
  LocalNotifications::SetStoreFile(store_);  // and the file no longer holds it
  EXPECT_EQ(PendingTitles(), std::vector<std::string>{"two days"});
}

TEST_F(LocalNotificationsTest, ABrokenFileIsMovedAsideAndAFreshScheduleWritten) {
  const char* broken[] = {
      "not json at all",
      "[1, 2]",
      R"({"notifications": 5})",
      R"({"notifications": [{"id": "seven"}]})",
      R"({"notifications": [{"id": 1, "title": "t", "body": "", "ticker": "", "sound": true, "vibrate": true,
          "lights": true, "smallIcon": "", "smallIconColor": [0, 1], "largeIcon": "", "fireAt": 5}]})",
      "{\"notifications\": [{\"id\": 1, \"ti",  // cut off mid-write by a crash of an older version
  };
  // Numbers out of their range: an id no int holds, a fractional id, colour
  // channels past 1 or too large for a float (which would be written back as
  // null), due times that are not finite.
  const std::string entry = R"({"notifications": [{"id": ID, "title": "t", "body": "", "ticker": "", "sound": true,
      "vibrate": true, "lights": true, "smallIcon": "", "smallIconColor": [0, C, 0, 1], "largeIcon": "", "fireAt": T}]})";
  // Fills the three places of the template: with("7", "0.5", "5") gives id 7, colour [0, 0.5, 0,
  // 1] and fireAt 5. The patterns take in the neighbouring space, comma or colon, so no other
  // letter of the entry is replaced.
  auto with = [&](std::string id, std::string colour, std::string time) {
    std::string text = entry;
    text.replace(text.find("ID"), 2, id);
    text.replace(text.find(" C,"), 3, " " + colour + ",");
    text.replace(text.find(": T"), 3, ": " + time);
    return text;
  };
  // Each entry has a single bad number and is otherwise in range, so the refusal can only come
  // from that number. 2147483648 is one more than a 32-bit int holds.
  const std::string outOfRange[] = {
      with("1e+20", "0.5", "5"), with("2147483648", "0.5", "5"), with("1.5", "0.5", "5"),   with("1", "1e300", "5"),
      with("1", "2", "5"),       with("1", "-0.1", "5"),         with("1", "0.5", "1e300"), with("1", "0.5", "-1")};
  std::string why;
  // Shows that the template itself is readable; without this a slip in it would make every case
  // below pass for the wrong reason.
  ASSERT_TRUE(LocalNotifications::ParseSchedule(with("7", "0.5", "5"), why)) << "the same entry in range is read";
  fs::path aside = store_;
  aside += ".broken";
  std::vector<std::string> texts(std::begin(broken), std::end(broken));
  texts.insert(texts.end(), std::begin(outOfRange), std::end(outOfRange));
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::ofstream(store_) << text;
    tests::LogCapture log;
    LocalNotifications::SetStoreFile(store_);
    EXPECT_TRUE(LocalNotifications::pending().empty());
    EXPECT_TRUE(LocalNotifications::storeLost());
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    // The file moved aside holds this round's text, so a ".broken" file left by the round before
    // is replaced.
    EXPECT_EQ(Read(aside), text);
    // The empty schedule is written during loading itself, before anything new is scheduled.
    EXPECT_EQ(Read(store_), "{\n \"notifications\": []\n}");
  }
  LocalNotifications::Schedule(Reminder(1, "fresh"), 60);
  LocalNotifications::SetStoreFile(store_);
  EXPECT_EQ(PendingTitles(), std::vector<std::string>{"fresh"});
  // The flag speaks of the latest load: reading a good file clears it.
  EXPECT_FALSE(LocalNotifications::storeLost());
}

TEST_F(LocalNotificationsTest, AScheduleThatIsNoRegularFileIsLostWithoutBlocking) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a link to /dev/zero");
    // The second round finds the regular file written by the first round's Schedule, which must go
    // before the link can take its name.
    fs::remove(store_);
    fifo ? tests::MakeFifo(store_) : tests::LinkToDevZero(store_);
    tests::LogCapture log;
    ASSERT_TRUE(tests::FinishesWithin([&] { LocalNotifications::SetStoreFile(store_); }, 10, {store_}));
    EXPECT_TRUE(LocalNotifications::pending().empty());
    EXPECT_TRUE(LocalNotifications::storeLost());
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    LocalNotifications::Schedule(Reminder(1, "again"), 60);
    // symlink_status does not follow links, so a schedule written through the link, leaving the
    // link in place, would fail here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store_))) << "the schedule is written over the special file";
  }
}

TEST_F(LocalNotificationsTest, AHugeDelayIsKeptToATimeTheFileCanHold) {
  // A due time of 1e300 in the file makes the whole schedule unreadable, as the broken-file test
  // shows, so the delay has to be cut to a time that the loader accepts.
  LocalNotifications::Schedule(Reminder(1, "far"), 1e300);
  LocalNotifications::SetStoreFile(store_);
  EXPECT_EQ(PendingTitles(), std::vector<std::string>{"far"});
}

TEST_F(LocalNotificationsTest, AnUnwritableStoreKeepsTheScheduleInMemory) {
  // A regular file where a folder is needed: no store can be created below it.
  std::ofstream(folder_ / "a_file") << "x";
  LocalNotifications::SetStoreFile(folder_ / "a_file" / "notifications.json");
  // Capturing starts after SetStoreFile, so the one line expected is that of the failed write in
  // Schedule.
  tests::LogCapture log;
  LocalNotifications::Schedule(Reminder(1, "kept"), 60);
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
  EXPECT_EQ(PendingTitles(), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace engine
