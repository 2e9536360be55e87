// The picture of the day: the choice kept for each calendar day, the streak,
// and the Daily tab on the game's real scene across simulated days.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "library/daily_picks.h"
#include "library/daily_tab.h"
#include "library/game_scene_fixture.h"
#include "library/library_item.h"
#include "platform/core/local_date.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/text.h"

namespace library_test {
namespace {

int Day(const char* date) { return *LocalDate::Parse(date); }

void Finish(const std::string& picture) { PlayerPrefs::SetString("item_status_" + picture, "complete"); }

TEST(LocalDate, DatesReadAndWriteBackAndBadOnesAreRefused) {
  EXPECT_EQ(LocalDate::Parse("1970-01-01"), 0);
  EXPECT_EQ(LocalDate::Format(Day("2027-01-04")), "2027-01-04");
  EXPECT_EQ(Day("2028-03-01") - Day("2028-02-28"), 2) << "2028 is a leap year";
  EXPECT_EQ(LocalDate::WeekdayFromMonday(Day("2027-01-04")), 0) << "a Monday";
  EXPECT_EQ(LocalDate::DaysInMonth(2027, 2), 28);
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-04", "27-01-04", "2027/01/04", "", "tomorrow"})
    EXPECT_FALSE(LocalDate::Parse(bad)) << bad;
}

class DailyPicksTest : public ::testing::Test {
 protected:
  DailyPicksTest() { PlayerPrefs::Use(store_.get()); }
  ~DailyPicksTest() override { PlayerPrefs::Use(nullptr); }
  tests::ScratchFolder folder_;
  std::unique_ptr<PrefStore> store_ = PrefStore::Open(folder_ / "prefs.sqlite");
  std::vector<std::string> pictures_ = {"fox",  "owl",  "cat",  "dog",  "sun",   "moon", "tree", "ship", "cake",
                                        "boot", "kite", "lamp", "rose", "pear",  "bell", "drum", "fish", "frog",
                                        "gift", "hat",  "key",  "leaf", "map",   "nest", "pen",  "ring", "sock",
                                        "tent", "vase", "wolf", "yak",  "zebra", "ant",  "bee",  "cow"};
};

TEST_F(DailyPicksTest, AMonthOfDaysKeepsEachDaysPictureAndNeverChoosesAFinishedOne) {
  Finish("owl");
  Finish("cat");
  const int first = Day("2027-01-01");
  std::map<int, std::string> chosen;
  for (int day = first; day < first + 31; ++day) {
    const std::string picture = DailyPicks::PictureOf(day, pictures_);
    ASSERT_FALSE(picture.empty());
    EXPECT_NE(picture, "owl");
    EXPECT_NE(picture, "cat");
    chosen[day] = picture;
    if (day % 3 == 0) Finish(picture);  // finished later the same day: the day keeps it
  }
  std::set<std::string> distinct;
  for (const auto& [day, picture] : chosen) distinct.insert(picture);
  EXPECT_EQ(distinct.size(), chosen.size()) << "while pictures remain, a month never repeats one";

  // A later start on any of those days, with other pictures finished since: the same picture.
  for (const auto& [day, picture] : chosen) EXPECT_EQ(DailyPicks::PictureOf(day, pictures_), picture);
  // Another store, the same candidates: the choice itself is the same.
  std::vector<std::string> fewer = {"fox", "dog", "sun"};
  EXPECT_EQ(DailyPicks::Choose(first + 100, fewer), DailyPicks::Choose(first + 100, fewer));
}

TEST_F(DailyPicksTest, NothingLeftToPaintGivesNoPictureAndKeepsNothing) {
  for (const auto& p : pictures_) Finish(p);
  EXPECT_EQ(DailyPicks::PictureOf(Day("2027-01-04"), pictures_), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("daily_2027-01-04"));
  EXPECT_EQ(DailyPicks::PictureOf(Day("2027-01-04"), {}), "");
}

TEST_F(DailyPicksTest, TheStreakCountsFinishedDaysAcrossMidnightAndAMissedDayBreaksIt) {
  const int d = Day("2027-01-10");
  auto play = [&](int day) {
    const std::string picture = DailyPicks::PictureOf(day, pictures_);
    Finish(picture);
  };
  play(d);
  EXPECT_EQ(DailyPicks::Streak(d), 1);
  // Just past midnight, the new day still open: the streak stands.
  DailyPicks::PictureOf(d + 1, pictures_);
  EXPECT_EQ(DailyPicks::Streak(d + 1), 1);
  Finish(DailyPicks::Kept(d + 1));
  EXPECT_EQ(DailyPicks::Streak(d + 1), 2);
  play(d + 2);
  EXPECT_EQ(DailyPicks::Streak(d + 2), 3);
  // Day d + 3 the game is not opened; on d + 4 the streak starts over.
  EXPECT_EQ(DailyPicks::Kept(d + 3), "");
  EXPECT_EQ(DailyPicks::Streak(d + 4), 0);
  play(d + 4);
  EXPECT_EQ(DailyPicks::Streak(d + 4), 1);

  // The clock set back to d + 1: the days after it are not counted, and
  // the kept pictures stay as they were.
  const std::string keptLater = DailyPicks::Kept(d + 4);
  EXPECT_EQ(DailyPicks::Streak(d + 1), 2);
  EXPECT_EQ(DailyPicks::PictureOf(d + 1, pictures_), DailyPicks::Kept(d + 1));
  EXPECT_EQ(DailyPicks::Kept(d + 4), keptLater);
  // Set back to a day before any: it gets a picture of its own, not one of those days'.
  const std::string early = DailyPicks::PictureOf(d - 5, pictures_);
  for (int day = d; day <= d + 4; ++day) EXPECT_NE(early, DailyPicks::Kept(day));
  EXPECT_EQ(DailyPicks::Streak(d - 5), 0);
}

// The Daily tab on the real scene with the built-in pictures.
class DailyTabTest : public GameSceneTest {
 protected:
  void BeforeBuild(DeploymentConfig&) override { PlayerPrefs::SetInt("PoliceAccepted", 1); }
  void TearDown() override {
    LocalDate::SetOverride(std::nullopt);
    GameSceneTest::TearDown();
  }
  DailyParts& parts() { return controller().footerParts.daily; }
  void ShowOn(const char* date) {
    LocalDate::SetOverride(Day(date));
    controller().OnTabClick(2);
    eng_.RunFrames(2);
  }
  std::string TodayName() {
    auto* item = parts().dailyToday->gameObject()->GetComponentInChildren<LibraryItem>();
    return item ? item->itemName : "";
  }
  // Per day of the month shown, the picture in its cell ("" for none).
  std::map<int, std::string> CalendarPictures() {
    std::map<int, std::string> out;
    for (const auto& cell : parts().dailyCalendar->gameObject()->children()) {
      const std::string name = cell->name();
      if (name == "Day0") continue;
      auto* item = cell->GetComponentInChildren<LibraryItem>();
      out[std::stoi(name.substr(3))] = item ? item->itemName : "";
    }
    return out;
  }
};

TEST_F(DailyTabTest, ThreeDaysShowTheirPicturesTheCalendarAndTheStreakAndPlayOpensToday) {
  ShowOn("2027-01-04");
  ASSERT_TRUE(Shown(controller().footerParts.tabsView[2]));
  const std::string first = TodayName();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(PlayerPrefs::GetString("daily_2027-01-04"), first);
  EXPECT_EQ(parts().dailyMonth->text(), "January 2027");
  EXPECT_EQ(parts().dailyProgress->text(), "Not started yet");
  EXPECT_EQ(CalendarPictures().size(), 31u);
  EXPECT_EQ(parts().dailyCalendar->gameObject()->childCount(), 31u + 4) << "January 2027 starts on a Friday";

  // Play opens it on the board, as its tile would.
  ASSERT_TRUE(parts().dailyPlayBttn->interactable());
  controller().footerTabs().daily().Play();
  eng_.RunFrames(2);
  EXPECT_EQ(StateOfGame::libObjName, first);
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasContentOfMain));
  controller().OnMainBackClick();
  eng_.RunFrames(2);
  Finish(first);

  // The next day just past midnight with the tab still on screen.
  LocalDate::SetOverride(Day("2027-01-05"));
  Wait(1.2);
  const std::string second = TodayName();
  EXPECT_NE(second, first);
  EXPECT_EQ(CalendarPictures()[4], first);
  EXPECT_EQ(parts().dailyStreak->text(), "Streak: 1 day");
  Finish(second);
  ShowOn("2027-01-05");
  EXPECT_EQ(parts().dailyStreak->text(), "Streak: 2 days");
  EXPECT_EQ(parts().dailyProgress->text(), "Finished - well done!");
  EXPECT_EQ(parts().dailyPlayBttn->gameObject()->GetComponentInChildren<Text>(true)->text(), "See it");

  // The 6th missed; the 7th shows it empty and the streak over.
  ShowOn("2027-01-07");
  std::map<int, std::string> calendar = CalendarPictures();
  EXPECT_EQ(calendar[4], first);
  EXPECT_EQ(calendar[5], second);
  EXPECT_EQ(calendar[6], "");
  EXPECT_EQ(calendar[7], "") << "today is the card above, not a cell";
  EXPECT_EQ(parts().dailyStreak->text(), "Finish today's picture to start a streak");
  EXPECT_NE(TodayName(), first);
  EXPECT_NE(TodayName(), second);
}

}  // namespace
}  // namespace library_test
