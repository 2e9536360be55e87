/*
 * Drives the library's tile count, page row, bonus page, time-away log and stars panel through a
 * shared fixture, with PlayerPrefs as the state that links one run to the next. Preferences and
 * tiles meant for the start-up count go in before Open(), which returns with that count done;
 * Restart() followed by Open() plays the next run on the same preferences. Later counts come from
 * SwitchPage() or CheckChilds(). Timed panels are checked by waiting to just before and just after
 * the moment they change.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "pages_fixture.h"

namespace pages_test {
namespace {

using std::chrono::system_clock;

int StoredInt(const char* key) { return PlayerPrefs::GetInt(key); }

std::vector<std::string> AbsenceLines(const tests::LogCapture& log) {
  std::vector<std::string> found;
  for (const std::string& line : log.lines()) {
    if (line.find("Вы отсутствовали") != std::string::npos) found.push_back(line);
  }
  return found;
}

}  // namespace

// ---- counting, percentage and level ----

struct CountCase {
  const char* name;
  int tiles;
  int complete;
  int percent;
  int level;
};

class LevelCountTest : public PagesAndLevelsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LevelCountTest, CountsEveryTileAndDerivesPercentAndLevel) {
  const CountCase& c = GetParam();
  Spread(c.tiles, c.complete);
  Open();

  EXPECT_EQ(lib_.container->childsInContents, static_cast<float>(c.tiles));
  EXPECT_EQ(lib_.container->numberColored, c.complete);
  EXPECT_EQ(lib_.container->percent, c.percent);
  EXPECT_EQ(ContentContainer::level, c.level);
  EXPECT_EQ(StoredInt("Percent"), c.percent);
  EXPECT_EQ(StoredInt("Level"), c.level);
  EXPECT_EQ(lib_.percents->text(), std::to_string(c.percent) + "%");
  EXPECT_EQ(lib_.amount->text(), std::to_string(c.level));
  EXPECT_EQ(WhiteMarks(), c.level);
  EXPECT_TRUE(Shown(lib_.amount->gameObject()));
  EXPECT_FALSE(Shown(lib_.updatingPanel));
  EXPECT_EQ(Shown(lib_.levelCongratsPanel), c.level > 0);
  if (c.level > 0) {
    EXPECT_EQ(lib_.congratsTxt->text(), "Congrats! Level " + std::to_string(c.level) + " complete");
  }
}

// Percent is truncated before the level is taken from it: 7 of 200 is 3.5, so 3 % and level 2,
// while 8 of 200 is exactly 4 % and level 3. 53 of 100 comes out a little under 53 in float
// arithmetic and drops to 52. One finished tile is enough for level 1 even at 0 %.
INSTANTIATE_TEST_SUITE_P(Counts, LevelCountTest,
                         ::testing::Values(CountCase{"NoTiles", 0, 0, 0, 0}, CountCase{"NothingFinished", 200, 0, 0, 0},
                                           CountCase{"OneFinishedBelowOnePercent", 200, 1, 0, 1},
                                           CountCase{"SevenOfTwoHundred", 200, 7, 3, 2},
                                           CountCase{"EightOfTwoHundred", 200, 8, 4, 3},
                                           CountCase{"FiftyThreeOfHundredTruncatesInFloat", 100, 53, 52, 8},
                                           CountCase{"AllFinished", 100, 100, 100, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level or percentage that cannot have been reached is counted afresh.
struct OddStoredCase {
  const char* name;
  // One value of each pair is out of range and the other plausible, so a single bad value must be
  // enough to bring both back to the count.
  int level, percent;
};

class OddStoredValuesTest : public PagesAndLevelsTest, public ::testing::WithParamInterface<OddStoredCase> {};

TEST_P(OddStoredValuesTest, AreCountedAfreshAndReplaced) {
  PlayerPrefs::SetInt("Level", GetParam().level);
  PlayerPrefs::SetInt("Percent", GetParam().percent);
  // 10 % lies between 3 squared and 4 squared and so gives level 4. A stored maximum otherwise
  // wins over a lower count, so without the range check 150 % would stay on show.
  Spread(100, 10);
  Open();
  EXPECT_EQ(lib_.percents->text(), "10%");
  EXPECT_EQ(lib_.amount->text(), "4");
  EXPECT_EQ(StoredInt("Percent"), 10);
  EXPECT_EQ(StoredInt("Level"), 4);
  EXPECT_EQ(WhiteMarks(), 4);
}

INSTANTIATE_TEST_SUITE_P(Values, OddStoredValuesTest,
                         ::testing::Values(OddStoredCase{"PercentAboveAHundred", 4, 150},
                                           OddStoredCase{"NegativePercent", 4, -5},
                                           OddStoredCase{"LevelAboveTen", 15, 10},
                                           OddStoredCase{"NegativeLevel", -3, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagesAndLevelsTest, RefreshHidesTheLabelsForATenthOfASecond) {
  // Activates the root directly because Open() returns with the count already done, and the labels
  // are hidden only before that.
  lib_.root->SetActive(true);
  eng_.RunFrame();
  EXPECT_FALSE(Shown(lib_.amount->gameObject()));
  EXPECT_FALSE(Shown(lib_.percents->gameObject()));
  EXPECT_TRUE(Shown(lib_.updatingPanel));
  Wait(0.15);
  EXPECT_TRUE(Shown(lib_.amount->gameObject()));
  EXPECT_TRUE(Shown(lib_.percents->gameObject()));
  EXPECT_FALSE(Shown(lib_.updatingPanel));
}

TEST_F(PagesAndLevelsTest, ReachingLevelThreeCongratulatesThenAnnouncesTheBonusPage) {
  Spread(200, 8);
  Open();  // the count lands 0.1 s in
  EXPECT_TRUE(Shown(lib_.levelCongratsPanel));
  EXPECT_EQ(lib_.congratsTxt->text(), "Congrats! Level 3 complete");
  EXPECT_EQ(lib_.mainSprite->sprite().texture, medals_[3].texture);
  EXPECT_FALSE(Shown(lib_.bonusLevelOpenPanel));
  EXPECT_FALSE(Shown(lib_.bonusIm));

  // Open() has used about 0.2 s, so the waits straddle the changes: the congratulation runs from
  // 0.1 s to about 3.1 s, then the bonus announcement takes over for about two seconds.
  Wait(2.7);  // 2.9 s
  EXPECT_TRUE(Shown(lib_.levelCongratsPanel));
  Wait(0.3);  // 3.2 s
  EXPECT_FALSE(Shown(lib_.levelCongratsPanel));
  EXPECT_TRUE(Shown(lib_.bonusLevelOpenPanel));
  EXPECT_TRUE(Shown(lib_.bonusIm));
  Wait(1.9);  // 5.1 s
  EXPECT_TRUE(Shown(lib_.bonusLevelOpenPanel));
  Wait(0.4);  // 5.5 s
  EXPECT_FALSE(Shown(lib_.bonusLevelOpenPanel));
  EXPECT_TRUE(Shown(lib_.bonusIm));
}

// The bonus button carries the lock (bonusLevelPanel) or the "open" star (bonusIm), never both.
TEST_F(PagesAndLevelsTest, ReachingLevelThreeMidRunTakesTheLockOffTheBonusButton) {
  // Seven of 200 truncates to 3 %, one tile short of the 4 % that level 3 needs.
  Spread(200, 7);
  Open();
  ASSERT_EQ(StoredInt("Level"), 2);
  ASSERT_TRUE(Shown(lib_.bonusLevelPanel)) << "locked at level 2";

  for (const auto& tile : lib_.pages[1]->children()) {  // one more picture finished during the run
    if (auto* item = tile->GetComponent<LibraryItem>(); item && item->itemStatus != "complete") {
      item->itemStatus = "complete";
      break;
    }
  }
  // SwitchPage() counts at once: no frame runs between this call and the check for level 3, unlike
  // the delayed count at start.
  lib_.switcher->SwitchPage(1);
  ASSERT_EQ(StoredInt("Level"), 3);
  // Checked on each of 360 frames, six seconds, because an overlap of lock and star could last a
  // single frame and slip between wider waits.
  for (int frame = 0; frame < 6 * 60; ++frame) {  // the congratulation and the announcement
    Wait(1.0 / 60);
    ASSERT_FALSE(Shown(lib_.bonusLevelPanel) && Shown(lib_.bonusIm)) << "both at " << frame << " frames";
  }
  EXPECT_FALSE(Shown(lib_.bonusLevelPanel));
  EXPECT_TRUE(Shown(lib_.bonusIm));
}

TEST_F(PagesAndLevelsTest, JumpingFromTwoToFiveCongratulatesOnceForFive) {
  PlayerPrefs::SetInt("Level", 2);
  // One percent belongs to level 2, so the stored pair is consistent; 16 % is 4 squared and leads
  // straight to level 5.
  PlayerPrefs::SetInt("Percent", 1);
  Spread(100, 16);
  Open();
  EXPECT_EQ(StoredInt("Level"), 5);
  EXPECT_EQ(WhiteMarks(), 5);
  EXPECT_TRUE(Shown(lib_.levelCongratsPanel));
  EXPECT_EQ(lib_.congratsTxt->text(), "Congrats! Level 5 complete");
  EXPECT_EQ(lib_.mainSprite->sprite().texture, medals_[5].texture);

  Wait(3.1);
  // A congratulation passing through level 3 would have announced the bonus page.
  EXPECT_FALSE(Shown(lib_.levelCongratsPanel));
  EXPECT_FALSE(Shown(lib_.bonusLevelOpenPanel));
  EXPECT_EQ(lib_.congratsTxt->text(), "Congrats! Level 5 complete");
  EXPECT_TRUE(Shown(lib_.bonusIm));
}

TEST_F(PagesAndLevelsTest, TileNotSetUpCountsAsUnfinishedAndTheStoredMaximumStaysShown) {
  PlayerPrefs::SetInt("Level", 4);
  PlayerPrefs::SetInt("Percent", 10);
  AddTiles(0, 5, "complete");
  AddTiles(0, 85, "none");
  // Finished pictures on a page not shown yet in this run: their tiles have no status.
  std::vector<LibraryItem*> waiting = AddTiles(3, 10, "");
  Open();

  // Five of 100 tiles have the status "complete", which gives 5 % and level 3. The lower count
  // must not overwrite the stored 10 % and level 4, or progress would seem to shrink until page 3
  // is visited.
  EXPECT_EQ(lib_.container->percent, 5);
  EXPECT_EQ(StoredInt("Percent"), 10);
  EXPECT_EQ(lib_.percents->text(), "10%");
  EXPECT_EQ(lib_.amount->text(), "4");
  EXPECT_EQ(ContentContainer::level, 3);  // follows the count, below the stored level
  EXPECT_EQ(WhiteMarks(), 4);
  EXPECT_FALSE(Shown(lib_.levelCongratsPanel));

  // Page 3 is shown and its tiles set themselves up.
  for (LibraryItem* tile : waiting) tile->itemStatus = "complete";
  lib_.switcher->SwitchPage(3);
  // Now 15 of 100 are complete. The percentage passes the stored 10 and is shown, but 15 is below
  // 4 squared, so the level stays 4 and nothing is congratulated.
  EXPECT_EQ(lib_.container->percent, 15);
  EXPECT_EQ(lib_.percents->text(), "15%");
  EXPECT_EQ(lib_.amount->text(), "4");
  EXPECT_FALSE(Shown(lib_.levelCongratsPanel));
}

// Level L from 1 to 10 needs (L - 1) squared percent: 80 % is short of 81 and gives 9, 81 % gives
// 10, and 100 % stays at 10. With nothing finished the level before is returned unchanged, so a
// stored level survives an empty count; one finished tile replaces it, as 7 becoming 1 shows.
TEST_F(PagesAndLevelsTest, LevelTableNeedsTheSquarePercentage) {
  struct Row {
    int finished, percent, current, level;
  };
  const Row rows[] = {{0, 0, 0, 0}, {0, 0, 7, 7},  {1, 0, 7, 1},  {1, 1, 0, 2},   {3, 3, 0, 2},    {4, 4, 0, 3},
                      {9, 9, 0, 4}, {8, 15, 0, 4}, {8, 16, 0, 5}, {40, 80, 0, 9}, {41, 81, 0, 10}, {50, 100, 0, 10}};
  for (const Row& row : rows) {
    EXPECT_EQ(ContentContainer::LevelFor(row.finished, row.percent, row.current), row.level)
        << row.finished << " finished, " << row.percent << "%, level before " << row.current;
  }
}

// ---- page buttons ----

TEST_F(PagesAndLevelsTest, StartGreysTheOtherLabelsAndShowsTheFirstButton) {
  Open();
  EXPECT_EQ(Label(0)->color(), kSceneLabel);
  for (int page = 1; page <= 8; ++page) EXPECT_EQ(Label(page)->color(), kGray) << "page " << page;
  EXPECT_EQ(Label(9)->color(), kBonusGray);
  EXPECT_EQ(Label(10)->color(), kChallengeGray);
  EXPECT_EQ(lib_.buttons[0]->color(), kOpaqueWhite);
  for (int page = 0; page < kPages; ++page) EXPECT_TRUE(Shown(NewMarker(page))) << "page " << page;
}

struct SwitchCase {
  int page;
  Color highlighted;
  Color gray;
};

class SwitchPageTest : public PagesAndLevelsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchPageTest, SelectedPageFillsTheScrollViewAndTheOldOneIsPutAway) {
  const SwitchCase& c = GetParam();
  // Level 3 keeps the bonus page unlocked for the case of page 9; locked, it would show
  // inFuturePanel and fail the check below.
  PlayerPrefs::SetInt("Level", 3);
  Open();

  lib_.switcher->SwitchPage(c.page);
  EXPECT_EQ(Label(c.page)->color(), c.highlighted);
  EXPECT_EQ(lib_.buttons[c.page]->color(), kOpaqueWhite);
  EXPECT_TRUE(Shown(lib_.pages[c.page]));
  EXPECT_EQ(lib_.scroll->content, lib_.pages[c.page]->GetComponent<RectTransform>());
  EXPECT_FALSE(Shown(lib_.pages[0]));
  EXPECT_EQ(Label(0)->color(), kGray);
  EXPECT_EQ(lib_.buttons[0]->color(), kInvisibleWhite);
  EXPECT_FALSE(Shown(NewMarker(0)));
  EXPECT_FALSE(Shown(lib_.inFuturePanel));

  lib_.switcher->SwitchPage(0);
  EXPECT_EQ(Label(c.page)->color(), c.gray);
  EXPECT_EQ(lib_.buttons[c.page]->color(), kInvisibleWhite);
  EXPECT_FALSE(Shown(lib_.pages[c.page]));
  EXPECT_EQ(lib_.scroll->content, lib_.pages[0]->GetComponent<RectTransform>());
  for (int page = 1; page < kPages; ++page) {
    if (page != c.page) {
      EXPECT_FALSE(Shown(lib_.pages[page])) << "page " << page;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, SwitchPageTest,
                         ::testing::Values(SwitchCase{4, kHighlighted, kGray},
                                           SwitchCase{9, kBonusHighlighted, kBonusGray},
                                           SwitchCase{10, kChallengeHighlighted, kChallengeGray}),
                         [](const auto& info) { return "Page" + std::to_string(info.param.page); });

TEST_F(PagesAndLevelsTest, LeavingAPageHidesItsNewMarkerForGood) {
  Open();
  // A page counts as visited when it is left, not when it is opened: the two calls leave 0 and
  // then 4, while 5 is still open and so has no key and keeps its marker.
  lib_.switcher->SwitchPage(4);
  lib_.switcher->SwitchPage(5);
  EXPECT_EQ(PlayerPrefs::GetInt(VisitedKey(4)), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(VisitedKey(0)), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey(VisitedKey(5)));
  EXPECT_FALSE(Shown(NewMarker(4)));
  EXPECT_TRUE(Shown(NewMarker(5)));

  Restart();
  Open();
  for (int page = 0; page < kPages; ++page) {
    EXPECT_EQ(Shown(NewMarker(page)), page != 0 && page != 4) << "page " << page;
  }
}

TEST_F(PagesAndLevelsTest, PageOutsideTheRowIsRefused) {
  Open();
  // The two indexes just outside the row, one on each side. A refused switch must leave the open
  // page and the scroll content as they were and log the number asked for.
  for (int page : {-1, kPages}) {
    lib_.switcher->SwitchPage(page);
    EXPECT_TRUE(Shown(lib_.pages[0]));
    EXPECT_EQ(lib_.scroll->content, lib_.pages[0]->GetComponent<RectTransform>());
    EXPECT_NE(log_.text().find("no page " + std::to_string(page)), std::string::npos) << log_.text();
  }
}

// ---- bonus page ----

TEST_F(PagesAndLevelsTest, BonusPageIsLockedBelowLevelThree) {
  PlayerPrefs::SetInt("Level", 2);
  Open();
  EXPECT_TRUE(Shown(lib_.bonusLevelPanel));
  EXPECT_FALSE(Shown(lib_.bonusIm));

  lib_.switcher->SwitchPage(MySwitcherPages::kBonusPage);
  EXPECT_TRUE(Shown(lib_.inFuturePanel));
  EXPECT_TRUE(Shown(lib_.pages[9]));
  EXPECT_EQ(lib_.scroll->content, lib_.pages[9]->GetComponent<RectTransform>());
  // Longer than the two seconds after which an open bonus page stores "Bonused", so the missing
  // key shows that a locked visit does not use up the marker.
  Wait(2.5);
  EXPECT_FALSE(PlayerPrefs::HasKey("Bonused"));

  lib_.switcher->SwitchPage(0);
  EXPECT_FALSE(Shown(lib_.inFuturePanel));
}

TEST_F(PagesAndLevelsTest, OpenBonusPageTakesItsMarkerAwayTwoSecondsLaterForGood) {
  PlayerPrefs::SetInt("Level", 3);
  Open();
  EXPECT_FALSE(Shown(lib_.bonusLevelPanel));
  EXPECT_TRUE(Shown(lib_.bonusIm));
  lib_.inFuturePanel->SetActive(true);  // left over from a visit while locked

  lib_.switcher->SwitchPage(MySwitcherPages::kBonusPage);
  EXPECT_FALSE(Shown(lib_.inFuturePanel));
  EXPECT_EQ(lib_.scroll->content, lib_.pages[9]->GetComponent<RectTransform>());
  // 1.8 s and then 2.2 s bracket the two-second delay, within which neither the star nor the
  // "Bonused" key may change.
  Wait(1.8);
  EXPECT_TRUE(Shown(lib_.bonusIm));
  EXPECT_FALSE(PlayerPrefs::HasKey("Bonused"));
  Wait(0.4);
  EXPECT_FALSE(Shown(lib_.bonusIm));
  EXPECT_EQ(StoredInt("Bonused"), 1);

  Restart();
  Open();
  EXPECT_FALSE(Shown(lib_.bonusIm));
  Spread(100, 16);  // a new level later on does not bring it back
  lib_.container->CheckChilds();
  Wait(3.2);
  EXPECT_EQ(StoredInt("Level"), 5);
  EXPECT_FALSE(Shown(lib_.bonusIm));
}

// ---- first start and time away ----

TEST_F(PagesAndLevelsTest, FirstStartIsStoredOnceAndTheNextStartLogsTheTimeAway) {
  Open();
  ASSERT_TRUE(PlayerPrefs::HasKey("LastSession"));
  // LastSession keeps the first start: the next start reads it without overwriting it, so the time
  // away is measured from that first start.
  const std::string firstStart = PlayerPrefs::GetString("LastSession");
  const auto parsed = MySwitcherPages::ParseLocalTime(firstStart);
  ASSERT_TRUE(parsed) << firstStart;
  EXPECT_LE(std::chrono::abs(system_clock::now() - *parsed), std::chrono::seconds(5));
  // ts stays empty when there is no earlier start to measure from, which is distinct from a value
  // of 0.
  EXPECT_FALSE(lib_.switcher->ts);
  EXPECT_TRUE(AbsenceLines(log_).empty()) << log_.text();

  Restart();
  Open();
  EXPECT_EQ(PlayerPrefs::GetString("LastSession"), firstStart);
  const auto lines = AbsenceLines(log_);
  ASSERT_EQ(lines.size(), 1u) << log_.text();
  EXPECT_THAT(lines[0], testing::MatchesRegex("Вы отсутствовали: 0 дней, 0 часов, 0 минут, [0-5] секунд"));
  ASSERT_TRUE(lib_.switcher->ts);
  EXPECT_GE(*lib_.switcher->ts, 0);
}

TEST_F(PagesAndLevelsTest, TimeAwayIsSplitIntoDaysHoursMinutesSeconds) {
  // 86400 + 7200 + 180 + 4 makes 93784 s. The checks allow up to two seconds more, both in ts and
  // in the [4-6] of the log line, for time passing between writing the value and reading it.
  const long long away = 1 * 86400 + 2 * 3600 + 3 * 60 + 4;
  PlayerPrefs::SetString("LastSession",
                         MySwitcherPages::FormatLocalTime(system_clock::now() - std::chrono::seconds(away)));
  Open();
  ASSERT_TRUE(lib_.switcher->ts);
  EXPECT_GE(*lib_.switcher->ts, away);
  EXPECT_LE(*lib_.switcher->ts, away + 2);
  const auto lines = AbsenceLines(log_);
  ASSERT_EQ(lines.size(), 1u) << log_.text();
  EXPECT_THAT(lines[0], testing::MatchesRegex("Вы отсутствовали: 1 дней, 2 часов, 3 минут, [4-6] секунд"));
}

class UnreadableLastSessionTest : public PagesAndLevelsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableLastSessionTest, LeavesTimeAwayUnknownAndKeepsTheValue) {
  const std::string stored = GetParam();
  PlayerPrefs::SetString("LastSession", stored);
  Open();
  EXPECT_FALSE(lib_.switcher->ts);
  EXPECT_TRUE(AbsenceLines(log_).empty()) << log_.text();
  EXPECT_NE(log_.text().find("LastSession \"" + stored + "\" is not a date and time"), std::string::npos)
      << log_.text();
  EXPECT_EQ(PlayerPrefs::GetString("LastSession"), stored);
}

// The values fail in different ways, among them a month 13, a 30 February that has the right form
// but no such day, an hour 25, text after a complete time, and other separators. The suite has no
// name generator, so cases are told apart by index.
INSTANTIATE_TEST_SUITE_P(Values, UnreadableLastSessionTest,
                         ::testing::Values("", "yesterday", "2024-13-01 10:00:00", "2024-02-30 10:00:00",
                                           "2024-01-01 25:00:00", "2024-01-01 10:00:00 and more", "2024-01-01T10:00:00",
                                           "01/02/2024 10:00:00"));

TEST_F(PagesAndLevelsTest, AFirstStartInTheFutureLeavesTimeAwayUnknown) {
  const std::string stored = MySwitcherPages::FormatLocalTime(system_clock::now() + std::chrono::hours(72));
  PlayerPrefs::SetString("LastSession", stored);
  Open();
  EXPECT_FALSE(lib_.switcher->ts);
  EXPECT_TRUE(AbsenceLines(log_).empty()) << "no negative days:\n" << log_.text();
  EXPECT_NE(log_.text().find("is in the future"), std::string::npos) << log_.text();
  EXPECT_EQ(PlayerPrefs::GetString("LastSession"), stored);
}

TEST_F(PagesAndLevelsTest, StoredIntInsteadOfTextIsUnreadableToo) {
  PlayerPrefs::SetInt("LastSession", 20240101);
  Open();
  EXPECT_FALSE(lib_.switcher->ts);
  EXPECT_TRUE(AbsenceLines(log_).empty()) << log_.text();
}

// ---- stars panel ----

struct StarsCase {
  int storedLevel;
  int marks;
};

class StarsPanelTest : public PagesAndLevelsTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsPanelTest, CopiesTheDisplayAndWhitensTheReachedMarks) {
  const StarsCase& c = GetParam();
  PlayerPrefs::SetInt("Level", c.storedLevel);
  PlayerPrefs::SetInt("Percent", 20);
  Open();

  GameObject* panel = UiBuilder::Child(canvas_, "stars", UiLayout::Stretch())->gameObject();
  // Kept inactive while its fields are wired and its marks added: the panel fills itself in when
  // activated, and no frame runs between SetActive(true) and the checks.
  panel->SetActive(false);
  auto* stars = panel->AddComponent<StarsPanel>();
  stars->level = UiBuilder::AddText(panel, "level", UiLayout::Centered({100, 50}), "");
  stars->percents = UiBuilder::AddText(panel, "percents", UiLayout::Centered({100, 50}), "");
  stars->dynamicLevel = lib_.amount;
  stars->dynamicPercents = lib_.percents;
  stars->playerIm = UiBuilder::Child(panel, "marks", UiLayout::Stretch())->gameObject();
  // Creates marks + 1 children because level i belongs to child(i); child 0 comes before level 1
  // and is not checked. With marks = 2 the children are 0, 1 and 2.
  for (int i = 0; i <= c.marks; ++i) {
    UiBuilder::AddImage(stars->playerIm, "mark", UiLayout::Centered({10, 10}), kUnreachedMark);
  }
  panel->SetActive(true);

  EXPECT_EQ(stars->level->text(), std::to_string(c.storedLevel));
  EXPECT_EQ(stars->percents->text(), "20%");
  // In the case of level 4 with two marks the level runs past the last child: both marks must turn
  // white although there is no third or fourth.
  for (int i = 1; i <= c.marks; ++i) {
    EXPECT_EQ(stars->playerIm->child(i)->GetComponent<Image>()->color(),
              i <= c.storedLevel ? kOpaqueWhite : kUnreachedMark)
        << "mark " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StarsPanelTest,
                         ::testing::Values(StarsCase{0, kMarks}, StarsCase{4, kMarks}, StarsCase{4, 2},
                                           StarsCase{10, kMarks}),
                         [](const auto& info) {
                           // Level 4 appears with two mark counts, so the name needs both numbers
                           // to be unique.
                           return "Level" + std::to_string(info.param.storedLevel) + "Marks" +
                                  std::to_string(info.param.marks);
                         });

}  // namespace pages_test
