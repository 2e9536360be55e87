// The challenge page on the headless engine with the game's own tiles: the
// built-in challenges placed by the controller, revealed one after another
// as they are won, with their badge and their limit.
#include <gtest/gtest.h>

#include <climits>

#include "app/library_tile.h"
#include "library/challenger_content.h"
#include "library/screens_fixture.h"
#include "services/c_utils.h"

namespace screens_test {
namespace {

constexpr size_t kFirstChallenge = 257;
constexpr int kChallenges = 7;

class ChallengePage : public ScreensTest {
 protected:
  ChallengePage() { Build(); }

  // The controller's start places the seven built-in challenges on the page,
  // which is not shown yet.
  void Build() {
    MainController& mc = controller();
    mc.catalogueParts.tileTemplate = LibraryTile::Make;
    page_ = Grid(holder_, "Challenges");
    page_->gameObject()->SetActive(false);
    page_->gameObject()->AddComponent<ChallengerContent>();
    mc.catalogueParts.contentLayoutEleven = page_;
    mc.catalogueParts.coloredSprites.assign(kFirstChallenge + kChallenges, nullptr);
    mc.catalogueParts.noColoredSprites.assign(kFirstChallenge + kChallenges, nullptr);
    mc.catalogueParts.builtInNames.assign(kFirstChallenge + kChallenges, "");
    mc.catalogueParts.toChallenge.assign(kFirstChallenge + kChallenges, false);
    for (int i = 0; i < kChallenges; ++i) {
      const size_t at = kFirstChallenge + i;
      mc.catalogueParts.coloredSprites[at] = Plain(4, {1, 0, 0, 1});
      mc.catalogueParts.noColoredSprites[at] = Plain(4, {0.3f, 0.3f, 0.3f, 1});
      mc.catalogueParts.builtInNames[at] = "car" + std::to_string(i);
      mc.catalogueParts.toChallenge[at] = true;
    }
    Frames();
  }
  void Visit() {
    page_->gameObject()->SetActive(false);
    page_->gameObject()->SetActive(true);
  }
  LibraryItem* Tile(int i) const { return page_->gameObject()->child(i)->GetComponent<LibraryItem>(); }
  // Which tiles the page shows, in page order.
  std::vector<bool> Visible() const {
    std::vector<bool> shown;
    for (int i = 0; i < kChallenges; ++i) shown.push_back(Tile(i)->gameObject()->activeSelf());
    return shown;
  }
  static std::vector<bool> FirstShown(int count) {
    std::vector<bool> shown(kChallenges, false);
    for (int i = 0; i < count && i < kChallenges; ++i) shown[i] = true;
    return shown;
  }
  bool Badge(int i) const { return Tile(i)->chalengeGo->activeSelf(); }
  std::string Limit(int i) const {
    return Tile(i)->gameObject()->FindChild("Limit")->child(0)->GetComponent<Text>()->text();
  }
  // The tile's picture opened and finished, as the board reports it (no
  // board here, so no clock to say the time was up).
  void Win(int i) {
    LibraryItem* tile = Tile(i);
    ASSERT_TRUE(controller().OpenPicture(tile->itemName, tile->colorImage, tile->grayImage, tile));
    controller().completionFlow().OnComplete(0.3f, false);
  }

  GridLayoutGroup* page_ = nullptr;
};

TEST_F(ChallengePage, TheFirstVisitShowsOnlyTheFirstChallenge) {
  ASSERT_FALSE(PlayerPrefs::HasKey("Challenge"));
  Visit();
  EXPECT_EQ(PlayerPrefs::GetInt("Challenge", -1), 0) << "created at the first visit";
  EXPECT_EQ(Visible(), FirstShown(1));
  EXPECT_TRUE(Badge(0));
  EXPECT_EQ(Limit(0), "45s");
}

TEST_F(ChallengePage, WinningAChallengeRevealsTheNextAndTheWonOneLosesItsBadge) {
  Visit();
  page_->gameObject()->SetActive(false);  // the player is on the board
  Win(0);
  EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), 1);
  EXPECT_TRUE(CUtils::GetBool("chalengeComplete_car0", false));
  EXPECT_TRUE(Tile(1)->gameObject()->activeSelf()) << "revealed at once";

  page_->gameObject()->SetActive(true);  // back on the page
  EXPECT_EQ(Visible(), FirstShown(2));
  EXPECT_FALSE(Badge(0)) << "a won challenge is an ordinary picture";
  EXPECT_FALSE(Tile(0)->isItChalenge);
  EXPECT_TRUE(Badge(1));
  EXPECT_EQ(Limit(1), "80s") << "the limit after one win";

  // Won challenges stay visible for good, in a later run too.
  Win(1);
  Restart();
  Build();
  Visit();
  EXPECT_EQ(Visible(), FirstShown(3));
  EXPECT_FALSE(Badge(0));
  EXPECT_FALSE(Badge(1));
  EXPECT_TRUE(Badge(2));
}

// Every challenge won: the set-up reveals nothing, even a tile hidden by
// something else; a counter outside any sense never crashes the page.
TEST_F(ChallengePage, TheCounterAtOrPastTheTilesRevealsNothing) {
  struct Case {
    int won;
    std::vector<bool> shown;
  };
  std::vector<bool> allButFour(kChallenges, true);
  allButFour[4] = false;
  const Case cases[] = {{7, allButFour}, {INT_MAX, allButFour}, {-4, FirstShown(1)}};
  // Past the table a run gets the longest limit while no board has counted.
  const std::string limits[] = {"250s", "430s", "430s"};
  int row = 0;
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("Challenge", c.won);
    Visit();
    Tile(4)->gameObject()->SetActive(false);
    Visit();
    EXPECT_EQ(Visible(), c.shown) << c.won;
    EXPECT_EQ(Limit(0), limits[row++]) << c.won;
    if (c.won == INT_MAX) {
      Win(0);
      EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), INT_MAX) << "the counter never wraps";
    }
    Restart();
    Build();
  }
}

// The completion flow stores the counter first, then opens up to it.
TEST_F(ChallengePage, OpenChallengeShowsTheTilesUpToItsIndex) {
  PlayerPrefs::SetInt("Challenge", 0);
  Visit();
  PlayerPrefs::SetInt("Challenge", 3);
  ChallengerContent::inst->OpenChallenge(3);
  EXPECT_EQ(Visible(), FirstShown(4));
  // The delayed form opens up to the stored counter a second later.
  PlayerPrefs::SetInt("Challenge", 5);
  controller().StartRoutine(ChallengerContent::inst->ChallengeOpenDelay());
  Frames();
  EXPECT_EQ(Visible(), FirstShown(4));
  Wait(1.1);
  EXPECT_EQ(Visible(), FirstShown(6));
}

}  // namespace
}  // namespace screens_test
