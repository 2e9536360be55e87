// The palette's progress rings, the hint's nearest cell, the paint order
// kept beside the progress and the completion dialog's replay, on the
// game's own board screen.
#include <algorithm>
#include <random>

#include "board/board_fixture.h"
#include "board/cell_finder.h"
#include "board/cell_index.h"
#include "board/paint_order.h"
#include "controls/colour_progress.h"
#include "controls/hint_button.h"
#include "controls/timelapse_movie.h"
#include "controls/timelapse_replay.h"
#include "platform/device/share_sheet.h"
#include "services/saved_state.h"
#include "services/theme.h"
#include "support/apng_reader.h"
#include "support/data_scratch_folder.h"

namespace board_test {
namespace {

std::vector<int> Indices(const std::vector<Tab*>& cells) {
  std::vector<int> out;
  for (const Tab* tab : cells) out.push_back(tab->indx);
  return out;
}

class ExtrasTest : public BoardTest {
 protected:
  ColourProgress* Ring(int number) { return palette_->ProgressOf(number - 1); }
  bool BadgeShown(int number) { return Ring(number)->badge->activeSelf(); }
  HintButton* Hint() { return scene_.screen->GetComponentInChildren<HintButton>(true); }
  TimelapseReplay* Replay() { return scene_.screen->GetComponent<TimelapseReplay>(); }
  void Paint(int number, int x, int y) {
    Select(number);
    CellAt(x, y)->Draw();
  }
  void ReopenStore() {
    PlayerPrefs::Use(nullptr);
    prefs_.reset();
    prefs_ = PrefStore::Open(folder_ / "prefs.db");
    PlayerPrefs::Use(prefs_.get());
  }
};

// Five red cells (number 1, bottom-left first) and twelve blue (number 2).
const Drawing kRedAndBlue{{
    ".....",
    "BBBB.",
    "BBBB.",
    "BBBB.",
    "RRRRR",
}};

TEST_F(ExtrasTest, EachRingShowsItsColoursPaintedShareAndTheCellsLeftBelowTen) {
  Open("rings", kRedAndBlue);
  EXPECT_FLOAT_EQ(Ring(1)->value(), 0.f);
  EXPECT_TRUE(BadgeShown(1)) << "5 red cells left";
  EXPECT_EQ(Ring(1)->left->text(), "5");
  EXPECT_FALSE(BadgeShown(2)) << "12 blue cells left is not a few";

  Paint(1, 0, 0);
  Paint(1, 1, 0);
  EXPECT_FLOAT_EQ(Ring(1)->value(), 2.f / 5);
  EXPECT_EQ(Ring(1)->left->text(), "3");

  // The count shows from nine cells left, not at ten.
  Paint(2, 0, 1);
  Paint(2, 1, 1);
  EXPECT_FALSE(BadgeShown(2)) << "10 left";
  Paint(2, 2, 1);
  EXPECT_TRUE(BadgeShown(2));
  EXPECT_EQ(Ring(2)->left->text(), "9");
  EXPECT_FLOAT_EQ(Ring(2)->value(), 3.f / 12);

  for (int x = 2; x < 5; ++x) Paint(1, x, 0);
  EXPECT_FLOAT_EQ(Ring(1)->value(), 1.f);
  EXPECT_FALSE(BadgeShown(1)) << "a finished colour shows its check mark alone";

  // Reopened, the rings start where the painting was left.
  Leave();
  Open("rings", kRedAndBlue);
  EXPECT_FLOAT_EQ(Ring(1)->value(), 1.f);
  EXPECT_FLOAT_EQ(Ring(2)->value(), 3.f / 12);
}

TEST(ColourProgressRule, RingValueAndThreshold) {
  struct Case {
    int painted, total;
    float ring;
  };
  for (const Case& c : {Case{0, 4, 0}, Case{1, 4, 0.25f}, Case{4, 4, 1}, Case{0, 0, 0}, Case{5, 4, 1}}) {
    EXPECT_FLOAT_EQ(ColourProgress::RingValue(c.painted, c.total), c.ring) << c.painted << " of " << c.total;
  }
  EXPECT_FALSE(ColourProgress::ShowsRemaining(0));
  EXPECT_TRUE(ColourProgress::ShowsRemaining(1));
  EXPECT_TRUE(ColourProgress::ShowsRemaining(9));
  EXPECT_FALSE(ColourProgress::ShowsRemaining(10));
}

TEST_F(ExtrasTest, TheHintFindsTheNearestUnpaintedCellOfTheNumber) {
  struct Case {
    const char* what;
    Drawing drawing;
    int number;
    Vec2 from;  // in cells
    std::vector<std::pair<int, int>> paintFirst;
    std::vector<std::pair<int, int>> skip;
    std::pair<int, int> expected;  // (-1, -1): none
  };
  const Case cases[] = {
      {"the nearer of two", {{"B...R", ".....", ".....", ".....", "RRRRB"}}, 2, {0.5f, 4.5f}, {}, {}, {0, 4}},
      {"equally near: the lower cell index",
       {{"B...R", ".....", ".....", ".....", "RRRRB"}},
       2,
       {2.5f, 2.5f},
       {},
       {},
       {0, 4}},
      {"painted cells are no answer",
       {{"B...R", ".....", ".....", ".....", "RRRRB"}},
       2,
       {0.5f, 4.5f},
       {{0, 4}},
       {},
       {4, 0}},
      {"cells shown already are passed over",
       {{"B...R", ".....", ".....", ".....", "RRRRB"}},
       2,
       {0.5f, 4.5f},
       {},
       {{0, 4}},
       {4, 0}},
      {"a number with nothing left",
       {{"B...R", ".....", ".....", ".....", "RRRRB"}},
       2,
       {0.5f, 4.5f},
       {{0, 4}, {4, 0}},
       {},
       {-1, -1}},
      {"far across empty buckets", {{"R" + std::string(39, '.')}}, 1, {39.5f, 0.5f}, {}, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing drawing = c.drawing;
    // A long row is padded to a square board, its last row the given one.
    const size_t side = drawing.rows[0].size();
    while (drawing.rows.size() < side) drawing.rows.insert(drawing.rows.begin(), std::string(side, '.'));
    Open("hint", drawing);
    for (auto [x, y] : c.paintFirst) Paint(CellAt(x, y)->nmb, x, y);
    std::vector<int> skip;
    for (auto [x, y] : c.skip) skip.push_back(CellAt(x, y)->indx);
    const Tab* found = side_->unpaintedByNumber.Nearest(c.number, c.from, skip);
    if (c.expected.first < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ((std::pair<int, int>{found->x, found->y}), c.expected);
    }
    Leave();
  }
}

// Every pruning of the lookup against the plain answer: all cells walked.
TEST(CellFinderLookup, AgreesWithAWalkOverEveryCellOnRandomBoards) {
  std::mt19937 random(3);
  for (int side : {5, 37, 130}) {
    SCOPED_TRACE(side);
    std::vector<Tab> cells(static_cast<size_t>(side) * side);
    std::vector<Tab*> tabs;
    std::uniform_int_distribution<int> colour(1, 4);
    std::uniform_real_distribution<float> coin(0, 1), across(-3, side + 3.f);
    const float paintedShare = side == 130 ? 0.995f : 0.6f;  // the big board: the last few cells
    for (int x = 0; x < side; ++x) {
      for (int y = 0; y < side; ++y) {
        Tab& tab = cells[static_cast<size_t>(x) * side + y];
        tab.x = static_cast<int16_t>(x);
        tab.y = static_cast<int16_t>(y);
        tab.indx = x * side + y;
        tab.nmb = colour(random);
        tab.drawedIs = coin(random) < paintedShare;
        tabs.push_back(&tab);
      }
    }
    CellFinder finder;
    finder.Build(tabs, side, 4);
    for (int query = 0; query < 300; ++query) {
      const int number = colour(random);
      const Vec2 at{across(random), across(random)};
      if (query == 150) {  // paint a tenth of what is left, then ask again
        for (Tab* tab : tabs) {
          if (!tab->drawedIs && coin(random) < 0.1f) {
            tab->drawedIs = true;
            finder.Remove(*tab);
          }
        }
      }
      const Tab* best = nullptr;
      float bestDistance = 0;
      for (const Tab* tab : tabs) {
        if (tab->drawedIs || tab->nmb != number) continue;
        const float dx = tab->x + 0.5f - at.x, dy = tab->y + 0.5f - at.y, d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
          best = tab;
          bestDistance = d;
        }
      }
      ASSERT_EQ(finder.Nearest(number, at), best) << "number " << number << " from " << at.x << ", " << at.y;
    }
  }
}

// Two cells of a number equally near the point, both well past the
// buckets round it, on either side of it or above and below: the lower
// index, whichever of them the lookup meets first. The cells are listed
// in an order of their own, so that the lower index lies on either side.
TEST(CellFinderLookup, OfTwoEquallyNearCellsFarAwayTheLowerIndexWins) {
  constexpr int kSide = 200;
  struct Case {
    const char* what;
    int firstX, firstY;    // the cell listed first: the lower index
    int secondX, secondY;  // as far from the point, listed later
    Vec2 point;            // on the line through both, 44.5 cells from their centres
  };
  const Case cases[] = {
      {"the lower index on the right", 144, 100, 55, 100, {100, 100.5f}},
      {"the lower index on the left", 55, 100, 144, 100, {100, 100.5f}},
      {"the lower index above", 100, 144, 100, 55, {100.5f, 100}},
      {"the lower index below", 100, 55, 100, 144, {100.5f, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Tab> cells(static_cast<size_t>(kSide) * kSide);
    std::vector<Tab*> tabs;
    const auto list = [&](int x, int y) {
      Tab& tab = cells[tabs.size()];
      tab.x = static_cast<int16_t>(x);
      tab.y = static_cast<int16_t>(y);
      tab.indx = static_cast<int>(tabs.size());
      // Number 1 at the two cells and down the far edge, so that it has more than a few cells left.
      tab.nmb = (x == c.firstX && y == c.firstY) || (x == c.secondX && y == c.secondY) || x == kSide - 1 ? 1 : 2;
      tabs.push_back(&tab);
    };
    list(c.firstX, c.firstY);
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        if (!(x == c.firstX && y == c.firstY)) list(x, y);
      }
    }
    CellFinder finder;
    finder.Build(tabs, kSide, 2);
    ASSERT_GT(finder.Remaining(1), 30);
    EXPECT_EQ(finder.Nearest(1, c.point), tabs[0]);
    // Shown already, it gives way to the other.
    const Tab* other = finder.Nearest(1, c.point, {0});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(std::pair(int{other->x}, int{other->y}), std::pair(c.secondX, c.secondY));
  }
}

// Pictures of every shape and state the finder meets: sizes just past a
// power of two and far larger than any picture, many colours with a few
// cells each, a number left only in one far corner, cells listed in another
// order than column by column and places with no cell, points on cell sides
// and at cell centres where several cells lie equally near, points far off
// the picture, cells shown already, and a number painted down until nothing
// is left. Each lookup, and each "any inside this rectangle", against a walk
// over every cell.
TEST(CellFinderLookup, AgreesWithAWalkOverEveryCellOnEveryKindOfPicture) {
  enum class Layout { Scattered, Patches, OneCorner };
  struct Case {
    const char* what;
    int side;
    int colours;
    Layout layout;
    float paintedShare;
    bool rowByRow = false;   // cells listed row by row instead of column by column
    bool holes = false;      // some places have no cell
    int queries = 200;       // a round, between paintings
    float holeShare = 0.1f;  // of the places, when some have no cell
  };
  const Case cases[] = {
      {"one bucket", 7, 4, Layout::Scattered, 0.3f},
      {"just past whole buckets", 33, 4, Layout::Patches, 0.5f},
      {"many colours, a few cells each", 90, 60, Layout::Scattered, 0.2f},
      {"patches half painted", 257, 4, Layout::Patches, 0.5f},
      {"the last scattered cells", 257, 4, Layout::Scattered, 0.997f},
      {"only a far corner left", 200, 4, Layout::OneCorner, 0},
      {"listed row by row, with holes", 61, 5, Layout::Patches, 0.4f, true, true},
      {"stray cells far apart, found past the first buckets", 300, 3, Layout::Scattered, 0.99f},
      {"rows of buckets a whole word, the last cells far apart", 512, 3, Layout::Scattered, 0.998f, false, false, 80},
      {"rows of buckets longer than a word", 530, 3, Layout::Patches, 0.6f, false, true, 25},
      {"rows of blocks longer than a word, a cell here and there", 4200, 3, Layout::Scattered, 0.3f, false, true, 60,
       0.9995f},
  };
  std::mt19937 random(17);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int side = c.side;
    std::uniform_int_distribution<int> colour(1, c.colours);
    std::uniform_real_distribution<float> coin(0, 1);
    const int patches = side / 5 + 1;
    std::vector<int> patchColour(static_cast<size_t>(patches) * patches);
    std::vector<bool> patchPainted(patchColour.size());
    for (size_t i = 0; i < patchColour.size(); ++i) {
      patchColour[i] = colour(random);
      patchPainted[i] = coin(random) < c.paintedShare;
    }
    std::vector<Tab> cells;
    cells.reserve(static_cast<size_t>(side) * side);
    for (int outer = 0; outer < side; ++outer) {
      for (int inner = 0; inner < side; ++inner) {
        const int x = c.rowByRow ? inner : outer, y = c.rowByRow ? outer : inner;
        if (c.holes && coin(random) < c.holeShare) continue;
        Tab& tab = cells.emplace_back();
        tab.x = static_cast<int16_t>(x);
        tab.y = static_cast<int16_t>(y);
        tab.indx = static_cast<int>(cells.size()) - 1;
        const size_t patch = static_cast<size_t>(x / 5) * patches + y / 5;
        switch (c.layout) {
          case Layout::Scattered:
            tab.nmb = colour(random);
            tab.drawedIs = coin(random) < c.paintedShare;
            break;
          case Layout::Patches:
            tab.nmb = patchColour[patch];
            tab.drawedIs = patchPainted[patch];
            break;
          case Layout::OneCorner:  // number 1 only in the far corner, the others everywhere
            tab.nmb = x >= side - 12 && y >= side - 12 ? 1 : 2 + (x + y) % 3;
            tab.drawedIs = false;
            break;
        }
      }
    }
    std::vector<Tab*> tabs;
    for (Tab& tab : cells) tabs.push_back(&tab);
    CellFinder finder;
    finder.Build(tabs, side, c.colours);

    const auto walk = [&](int number, Vec2 at, const std::vector<int>& skip) -> const Tab* {
      const Tab* best = nullptr;
      float bestDistance = 0;
      for (const Tab* tab : tabs) {
        if (tab->drawedIs || tab->nmb != number) continue;
        if (std::find(skip.begin(), skip.end(), tab->indx) != skip.end()) continue;
        const float dx = tab->x + 0.5f - at.x, dy = tab->y + 0.5f - at.y, d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
          best = tab;
          bestDistance = d;
        }
      }
      return best;
    };
    const auto anyWithin = [&](int number, const engine::Rect& area) {
      return std::any_of(tabs.begin(), tabs.end(), [&](const Tab* tab) {
        const float cx = tab->x + 0.5f, cy = tab->y + 0.5f;
        return !tab->drawedIs && tab->nmb == number && cx >= area.x && cx <= area.x + area.width && cy >= area.y &&
               cy <= area.y + area.height;
      });
    };
    // Points anywhere, on the sides of buckets, at cell centres and
    // corners, and far off the picture.
    std::uniform_real_distribution<float> across(-3, side + 3.f);
    std::uniform_int_distribution<int> whole(0, side);
    const auto somePoint = [&](int kind) -> Vec2 {
      switch (kind % 4) {
        case 0:
          return {across(random), across(random)};
        case 1:
          return {static_cast<float>(whole(random)), static_cast<float>(whole(random))};
        case 2:
          return {whole(random) + 0.5f, static_cast<float>(whole(random) / 8 * 8)};
        default:
          return {across(random) * 40 - 20 * side, across(random) - side * 3.f};
      }
    };
    for (int round = 0;; ++round) {
      SCOPED_TRACE(round);
      for (int query = 0; query < c.queries; ++query) {
        const int number = colour(random);
        const Vec2 at = somePoint(query);
        std::vector<int> skip;
        if (query % 5 == 0) {  // cells shown already: the nearest few
          for (int i = 0; i < 3; ++i) {
            if (const Tab* shown = walk(number, at, skip)) skip.push_back(shown->indx);
          }
        }
        ASSERT_EQ(finder.Nearest(number, at, skip), walk(number, at, skip))
            << "number " << number << " from " << at.x << ", " << at.y;
        // A view round the point, from a sliver to more than the picture.
        const Vec2 size{std::abs(across(random)) / (1 + query % 7), std::abs(across(random)) / (1 + query % 3)};
        const engine::Rect area{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
        ASSERT_EQ(finder.AnyWithin(number, area), anyWithin(number, area))
            << "number " << number << " in " << area.x << ", " << area.y << ", " << area.width << " x " << area.height;
      }
      // Paint half of what is left, until nothing is.
      int left = 0;
      for (Tab* tab : tabs) {
        if (tab->drawedIs) continue;
        if (coin(random) < 0.5f || round >= 12) {
          tab->drawedIs = true;
          finder.Remove(*tab);
          finder.Remove(*tab);  // a second time changes nothing
        } else {
          ++left;
        }
      }
      for (int number = 1; number <= c.colours; ++number) {
        EXPECT_EQ(finder.Remaining(number), std::count_if(tabs.begin(), tabs.end(), [number](const Tab* tab) {
                    return tab->nmb == number && !tab->drawedIs;
                  }));
      }
      if (left == 0) break;
    }
    for (int number = 1; number <= c.colours; ++number) {
      EXPECT_EQ(finder.Nearest(number, {1, 1}), nullptr);
      EXPECT_FALSE(finder.AnyWithin(number, {-1, -1, side + 2.f, side + 2.f}));
      EXPECT_EQ(finder.Total(number),
                std::count_if(tabs.begin(), tabs.end(), [number](const Tab* tab) { return tab->nmb == number; }));
    }
  }
}

TEST_F(ExtrasTest, AnErrorMarkedCellIsStillTheOneTheHintFinds) {
  Open("marked", {{"RB", "RR"}});
  Select(1);
  CellAt(1, 1)->Draw();  // a red press on the blue cell marks it wrong
  ASSERT_TRUE(CellAt(1, 1)->failedIs);
  Select(2);
  Tab* shown = Hint()->Press();
  EXPECT_EQ(shown, CellAt(1, 1));
}

// 40 × 40 cells: red everywhere but one blue cell in the top-right corner.
Drawing CornerBoard() {
  Drawing board;
  for (int row = 0; row < 40; ++row) board.rows.push_back(std::string(40, 'R'));
  board.rows[0][39] = 'B';
  return board;
}

TEST_F(ExtrasTest, AHintGlidesToACellOutOfViewZoomsInAndPulsesIt) {
  Open("corner", CornerBoard());
  Select(2);
  slider_->SetValue(1);  // closest zoom, the middle of the picture
  Frame(30);
  HintButton* hint = Hint();
  Frame(8);
  EXPECT_TRUE(hint->badge->activeInHierarchy()) << "the blue cell is out of view";
  EXPECT_EQ(hint->count->text(), "1");

  slider_->SetValue(0);
  Frame(30);
  Tab* blue = CellAt(39, 39);
  Tab* shown = hint->Press();
  ASSERT_EQ(shown, blue);
  Wait(1.5);
  const Vec3 at = mCam_->transform().position();
  EXPECT_NEAR(at.x, blue->position().x, 0.05f);
  EXPECT_NEAR(at.y, blue->position().y, 0.05f);
  EXPECT_LT(mCam_->orthographicSize, side_->markedCMyOrthographicScale) << "numbers are readable there";
  EXPECT_TRUE(blue->meshRenderer.enabled) << "and shown";
  EXPECT_FALSE(hint->badge->activeInHierarchy()) << "in view now";
  GameObject* pulse = nullptr;
  for (const auto& child : scene_.world->children()) {
    if (child->name() == "HintPulse") pulse = child.get();
  }
  ASSERT_NE(pulse, nullptr);
  EXPECT_FALSE(pulse->activeSelf()) << "the pulse lasts a second";
}

TEST_F(ExtrasTest, TheHKeyAndTheNextPressWalkTheCellsOneByOne) {
  Open("walk", {{"B..B", "....", "....", "RRRB"}});
  Select(2);
  HintButton* hint = Hint();
  std::vector<Tab*> visited;
  for (int press = 0; press < 4; ++press) {
    eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::KeyDown, .key = Key::H});
    Frame(2);
    visited.push_back(hint->shown());
  }
  // From the middle the three are equally near and the lowest index wins;
  // then each press goes to the cell nearest the last one, and once all
  // were shown the round starts again elsewhere than the last.
  EXPECT_EQ(visited, (std::vector<Tab*>{CellAt(0, 3), CellAt(3, 3), CellAt(3, 0), CellAt(3, 3)}));
}

// --- The paint order --------------------------------------------------------

TEST_F(ExtrasTest, ThePaintOrderIsSavedAndComesBackAfterARestart) {
  Open("order", kRedAndBlue);
  const std::vector<std::pair<int, int>> painted{{3, 0}, {0, 0}, {2, 3}, {1, 0}, {0, 2}};
  std::vector<int> expected;
  for (auto [x, y] : painted) {
    Paint(CellAt(x, y)->nmb, x, y);
    expected.push_back(CellAt(x, y)->indx);
  }
  Leave();
  EXPECT_TRUE(PlayerPrefs::HasKey(saved_state::PaintOrderKey("order")));
  EXPECT_LE(PlayerPrefs::GetString(saved_state::PaintOrderKey("order")).size(), 3 * painted.size());

  ReopenStore();
  Open("order", kRedAndBlue);
  EXPECT_EQ(Indices(side_->drawedTabs), expected);

  // Restarting forgets it with the progress.
  side_->DeleteProgress();
  EXPECT_FALSE(PlayerPrefs::HasKey(saved_state::PaintOrderKey("order")));
}

// What a crash can leave: the keys are written one after the other, so the
// order may be older or newer than the progress string, or cut short.
TEST_F(ExtrasTest, ARestoredOrderNeverNamesAnUnpaintedCellWhateverTheCrashLeft) {
  // Cells by index on the 2 × 2 board: (0,0) 0, (0,1) 1, (1,0) 2, (1,1) 3.
  struct Case {
    const char* what;
    std::string progress;
    std::optional<std::string> order;
    std::vector<int> expected;
  };
  const std::string newer = PaintOrder::EncodeIndices({3, 0, 2});
  const Case cases[] = {
      {"both saved", "1011", newer, {3, 0, 2}},
      {"the order is newer: cell 2 is not painted yet", "1001", newer, {3, 0}},
      {"the order is older: cell 1 follows in row order", "1111", PaintOrder::EncodeIndices({3, 0}), {3, 0, 1, 2}},
      {"no order yet: row order, top row first", "1111", std::nullopt, {1, 3, 0, 2}},
      {"a key cut in the middle of a step", "1011", newer.substr(0, 1) + "z", {3, 0, 2}},
      {"garbage", "1011", std::string("!!"), {3, 0, 2}},
      {"the same cell twice and one past the end", "1011", PaintOrder::EncodeIndices({3, 3, 9, 0}), {3, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::SetString("game_progress_two", c.progress);
    if (c.order)
      PlayerPrefs::SetString(saved_state::PaintOrderKey("two"), *c.order);
    else
      PlayerPrefs::DeleteKey(saved_state::PaintOrderKey("two"));
    Open("two", {{"BR", "RB"}});
    EXPECT_EQ(Indices(side_->drawedTabs), c.expected);
    for (const Tab* tab : side_->drawedTabs) EXPECT_TRUE(tab->drawedIs);
    Leave();
  }
}

// The position-to-cell lookup against the plain list, numbering cells in
// the scan's order, on boards of under one, exactly one and several
// 64-row words a column, sparse and full.
TEST(CellIndexLookup, AgreesWithAListOfEveryPosition) {
  std::mt19937 random(5);
  for (int side : {1, 5, 64, 65, 130}) {
    for (float share : {0.f, 0.3f, 1.f}) {
      SCOPED_TRACE(testing::Message() << side << " a side, " << share << " cells");
      std::uniform_real_distribution<float> coin(0, 1);
      std::vector<int32_t> plain(static_cast<size_t>(side) * side, -1);
      CellIndex index;
      index.Reset(side);
      int32_t next = 0;
      for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
          if (share == 0 || coin(random) >= share) continue;
          plain[static_cast<size_t>(x) * side + y] = next++;
          index.Add(x, y);
        }
      }
      index.Finish();
      for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y)
          ASSERT_EQ(index.At(x, y), plain[static_cast<size_t>(x) * side + y]) << x << "," << y;
      }
    }
  }
  CellIndex none;
  EXPECT_TRUE(none.empty());
}

TEST(PaintOrderKey, TakesAboutTwoBytesACellAndReadsBackExactly) {
  std::vector<int32_t> drag;  // a picture painted column by column, back and forth
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 200; ++y) drag.push_back(x * 200 + (x % 2 ? 199 - y : y));
  }
  const std::string key = PaintOrder::EncodeIndices(drag);
  EXPECT_LE(key.size(), 2 * drag.size());
  EXPECT_EQ(PaintOrder::Decode(key), drag);

  std::vector<int32_t> jumps{0, 39999, 1, 20000, 65535, 1048575, 7};
  EXPECT_EQ(PaintOrder::Decode(PaintOrder::EncodeIndices(jumps)), jumps);
  EXPECT_TRUE(PaintOrder::Decode("").empty());
}

TEST(PaintOrderKey, TheWriterGrowsTheKeyAndStartsAgainForAnotherOrder) {
  std::vector<Tab> cells(6);
  for (int i = 0; i < 6; ++i) cells[i].indx = i;
  std::vector<Tab*> order{&cells[4], &cells[1]};
  PaintOrder::Writer writer;
  EXPECT_EQ(writer.KeyFor(order), PaintOrder::Encode(order));
  order.push_back(&cells[5]);
  order.push_back(&cells[0]);
  EXPECT_EQ(writer.KeyFor(order), PaintOrder::Encode(order)) << "grown by two";
  // Pooled cells come back in another picture's order: not a growth of the old one.
  const std::vector<Tab*> other{&cells[2], &cells[3], &cells[1]};
  EXPECT_EQ(writer.KeyFor(other), PaintOrder::Encode(other));
  EXPECT_EQ(writer.KeyFor({}), "");
}

// --- The replay -------------------------------------------------------------

TEST_F(ExtrasTest, TheReplayFillsExactlyThePaintedCellsInTheirOrder) {
  const Drawing board{{"RRB", "BRB", "RRR"}};
  Open("film", board);
  std::vector<Tab*> order;
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{2, 2}, {0, 0}, {1, 1}, {2, 0}, {0, 1}, {1, 0}, {2, 1}, {0, 2}, {1, 2}}) {
    order.push_back(CellAt(x, y));
    Paint(CellAt(x, y)->nmb, x, y);
  }
  ASSERT_TRUE(side_->isGameDone);
  Wait(1);
  TimelapseReplay* replay = Replay();
  EXPECT_EQ(replay->Order(), order);

  replay->Replay();
  EXPECT_TRUE(replay->playing());
  int lastShown = -1;
  bool sawBetween = false;
  while (replay->playing()) {
    Frame();
    const int shown = replay->shownCells();
    EXPECT_GE(shown, lastShown) << "cells only ever fill in";
    lastShown = shown;
    if (shown > 0 && shown < 9) sawBetween = true;
    if (shown == 0) continue;
    for (int i = 0; i < 9; ++i) {
      const Color32 main = MainColour(order[i]);
      if (i < shown)
        EXPECT_EQ(main, Color32::From(order[i]->tab_color())) << "cell " << i << " of " << shown;
      else
        EXPECT_EQ(main, Color32{}) << "cell " << i << " of " << shown;
    }
  }
  EXPECT_TRUE(sawBetween);
  EXPECT_EQ(lastShown, 9);
  Wait(0.5);
  EXPECT_TRUE(controller_->completionParts.endDialog->activeSelf()) << "the dialog comes back";
}

TEST_F(ExtrasTest, TheSavedTimelapsePlaysThePaintingInOrder) {
  const Drawing board{{"RB", "BR"}};
  Open("saved", board);
  const std::vector<std::pair<int, int>> painted{{1, 0}, {0, 1}, {0, 0}, {1, 1}};
  for (auto [x, y] : painted) Paint(CellAt(x, y)->nmb, x, y);
  ASSERT_TRUE(Replay()->SaveTimelapse());
  const auto bytes = DataFolder::ReadAll(TimelapseMovie::PathFor("saved"));
  ASSERT_TRUE(bytes);
  const tests::ApngFilm film = tests::ReadApng(*bytes);
  ASSERT_EQ(film.problem, "");
  ASSERT_EQ(static_cast<int>(film.frames.size()), TimelapseMovie::kFrames);
  const int k = TimelapseMovie::kTargetPixels / 2;
  EXPECT_EQ(film.width, 2 * k);
  EXPECT_EQ(film.height, 2 * k);
  for (int f = 0; f < TimelapseMovie::kFrames; ++f) {
    const int done = TimelapseMovie::PaintedIn(f, TimelapseMovie::kFrames, 4);
    for (int i = 0; i < 4; ++i) {
      const Tab* tab = CellAt(painted[i].first, painted[i].second);
      const Color32 expected = i < done ? tab->colour32() : Color32::From(tab->tab_noColor());
      EXPECT_EQ(film.frames[f].GetPixel32(tab->x * k + k / 2, tab->y * k + k / 2), expected)
          << "frame " << f << ", cell " << i;
    }
  }
  EXPECT_EQ(TimelapseMovie::PaintedIn(0, TimelapseMovie::kFrames, 4), 0) << "from nothing";
  EXPECT_EQ(TimelapseMovie::PaintedIn(TimelapseMovie::kFrames - 1, TimelapseMovie::kFrames, 4), 4) << "to all";
}

TEST_F(ExtrasTest, TheTimelapseShowsTheBackgroundWhereThePictureHasNoCell) {
  Open("gaps", {{"R.", ".B"}});
  Paint(CellAt(0, 1)->nmb, 0, 1);
  Paint(CellAt(1, 0)->nmb, 1, 0);
  ASSERT_TRUE(Replay()->SaveTimelapse());
  const tests::ApngFilm film = tests::ReadApng(*DataFolder::ReadAll(TimelapseMovie::PathFor("gaps")));
  ASSERT_EQ(film.problem, "");
  const int k = TimelapseMovie::kTargetPixels / 2;
  const Color32 background = Color32::From(tessera::theme::kBackground);
  for (const auto& frame : {film.frames.front(), film.frames.back()}) {
    EXPECT_EQ(frame.GetPixel32(k / 2, k / 2), background) << "an empty corner";
    EXPECT_EQ(frame.GetPixel32(k + k / 2, k + k / 2), background) << "the other";
  }
}

TEST_F(ExtrasTest, TheSavedTimelapseIsKeptWhereSharedPicturesGo) {
  tests::ScratchFolder pictures;
  engine::ShareSheet::KeepCopiesIn(pictures.path());
  const Drawing board{{"RB", "BR"}};
  Open("kept", board);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}) Paint(CellAt(x, y)->nmb, x, y);
  std::string told;
  Replay()->tell = [&told](const std::string& message) { told = message; };
  const bool saved = Replay()->SaveTimelapse();
  engine::ShareSheet::KeepCopiesIn(std::nullopt);
  ASSERT_TRUE(saved);
  const auto kept = pictures.path() / engine::ShareSheet::kSubfolder / "kept-timelapse.png";
  const auto copy = DataFolder::ReadAll(kept);
  ASSERT_TRUE(copy) << kept;
  EXPECT_EQ(*copy, *DataFolder::ReadAll(TimelapseMovie::PathFor("kept")));
  EXPECT_NE(told.find("Timelapse saved to "), std::string::npos) << told;
  EXPECT_NE(told.find("kept-timelapse.png"), std::string::npos) << told;
}

TEST_F(ExtrasTest, AFinishedPictureWithoutAnOrderReplaysInRowOrder) {
  PlayerPrefs::SetString("item_status_old", "complete");
  Open("old", {{"RB", "BR"}});
  ASSERT_TRUE(side_->tabs.empty()) << "opened finished: the picture, not cells";
  const std::vector<Tab*> order = Replay()->Order();
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order, (std::vector<Tab*>{CellAt(0, 1), CellAt(1, 1), CellAt(0, 0), CellAt(1, 0)}));
  for (const Tab* tab : order) EXPECT_EQ(MainColour(tab), Color32::From(tab->tab_color())) << "shown finished";
}

}  // namespace
}  // namespace board_test
