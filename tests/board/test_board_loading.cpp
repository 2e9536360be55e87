#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board_fixture.h"
#include "platform/core/bounds.h"
#include "platform/rendering/mesh_renderer.h"
#include "support/data_log_capture.h"

namespace board_test {
namespace {

// Cells (0, 0) red, (0, 1) blue, (1, 1) red; (1, 0) is white and makes no cell.
const Drawing kTwoByTwo{{"BR", "RW"}};

struct CellWant {
  int x, y, number;
  Color colour;
};

TEST_F(BoardTest, CellsAreNumberedByFirstAppearanceColumnByColumnFromTheBottom) {
  Open("two", kTwoByTwo);

  const std::vector<CellWant> want = {{0, 0, 1, kRed}, {0, 1, 2, kBlue}, {1, 1, 1, kRed}};
  ASSERT_EQ(side_->tabs.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const Tab* tab = side_->tabs[i];
    SCOPED_TRACE("cell " + std::to_string(i));
    EXPECT_EQ(tab->indx, static_cast<int>(i));
    EXPECT_EQ(tab->x, want[i].x);
    EXPECT_EQ(tab->y, want[i].y);
    EXPECT_EQ(tab->nmb, want[i].number);
    EXPECT_EQ(tab->textId.text, want[i].number);
    EXPECT_EQ(tab->tab_color(), want[i].colour);
    EXPECT_EQ(tab->tab_noColor(), Unpainted(want[i].colour));
    EXPECT_TRUE(tab->activeSelf());
  }
  EXPECT_EQ(side_->colorsList, (std::vector<Color>{kRed, kBlue}));
  EXPECT_EQ(side_->numTabs, (std::map<int, int>{{1, 2}, {2, 1}}));
  EXPECT_EQ(side_->scaleSize, 2);
}

// Only fully transparent and opaque white pixels are background.
TEST_F(BoardTest, TransparentAndOpaqueWhiteMakeNoCellButHalfTransparentWhiteDoes) {
  Open("skip", Drawing{{"w.W", "R..", "WBR"}});

  ASSERT_EQ(side_->tabs.size(), 4u);
  const Color halfWhite = Stored({1, 1, 1, 128 / 255.f});
  // Column 0 bottom up: white (opaque, skipped), red, half white; column 1: blue; column 2: red.
  EXPECT_EQ(side_->colorsList, (std::vector<Color>{kRed, halfWhite, kBlue}));
  EXPECT_EQ(CellAt(0, 2)->nmb, 2);
  EXPECT_EQ(CellAt(2, 0)->nmb, 1);
}

TEST_F(BoardTest, ColoursDifferingInOneChannelGetTheirOwnNumbers) {
  Hand("near", Drawing{{"RR", "RR"}});
  StateOfGame::coloredSprite->SetPixel32(1, 1, {255, 0, 1, 255});
  StateOfGame::coloredSprite->SetPixel32(1, 0, {255, 0, 0, 254});
  cameraObject_->SetActive(true);
  boardObject_->SetActive(true);
  EXPECT_EQ(side_->colorsList.size(), 3u);
  EXPECT_EQ(CellAt(1, 0)->nmb, 2);
  EXPECT_EQ(CellAt(1, 1)->nmb, 3);
}

// A thousand colours, each met again later in the scan: numbers still follow
// first appearance, and a colour met again keeps its number.
TEST_F(BoardTest, AThousandColoursAreNumberedByFirstAppearance) {
  constexpr int kSide = 40, kColours = 1000;
  Hand("many", Drawing{std::vector<std::string>(kSide, std::string(kSide, 'R'))});
  const auto colourOf = [](int id) {
    return Color32{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), 0x40, static_cast<uint8_t>(255 - id % 3)};
  };
  const auto idOf = [](int x, int y) { return (x * kSide + y) * 7 % kColours; };
  for (int x = 0; x < kSide; ++x) {
    for (int y = 0; y < kSide; ++y) StateOfGame::coloredSprite->SetPixel32(x, y, colourOf(idOf(x, y)));
  }
  cameraObject_->SetActive(true);
  boardObject_->SetActive(true);

  std::vector<int> firstSeen;  // ids in the order the scan meets them
  ASSERT_EQ(side_->tabs.size(), static_cast<size_t>(kSide * kSide));
  for (const Tab* tab : side_->tabs) {
    const int id = idOf(tab->x, tab->y);
    if (std::find(firstSeen.begin(), firstSeen.end(), id) == firstSeen.end()) firstSeen.push_back(id);
    const auto at = std::find(firstSeen.begin(), firstSeen.end(), id);
    ASSERT_EQ(tab->nmb, at - firstSeen.begin() + 1) << "cell " << tab->indx;
  }
  ASSERT_EQ(side_->colorsList.size(), static_cast<size_t>(kColours));
  for (int n = 1; n <= kColours; ++n) EXPECT_EQ(side_->colorsList[n - 1], colourOf(firstSeen[n - 1]).ToColor());
}

TEST_F(BoardTest, LayersHoldOneQuadPerCellInCellOrderWithTheirDrawingOrders) {
  Open("two", kTwoByTwo);

  struct LayerWant {
    const char* name;
    int order;
    int quads;
  };
  // The painted cells over the unpainted ones' cover, highlight and lines.
  for (const LayerWant& layer : {LayerWant{"Main Tiles", 0, 3}, LayerWant{"Cover Tiles", -3, 3},
                                 LayerWant{"Highlight Tiles", -2, 2}, LayerWant{"Error Tiles", 4, 0}}) {
    SCOPED_TRACE(layer.name);
    GameObject* object = boardObject_->FindChild(layer.name);
    ASSERT_NE(object, nullptr);
    auto* renderer = object->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sortingOrder, layer.order);
    EXPECT_EQ(QuadCount(*renderer->mesh), layer.quads);
  }

  // Quad 2 is cell (1, 1): centre (0.15, 0.15), side 0.1 in both.
  const auto& main = side_->bestMesh->vertices();
  const auto& cover = side_->coveredMyMesh->vertices();
  const std::vector<Vec2> mainQuad = {{0.1f, 0.1f}, {0.1f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.1f}};
  for (int v = 0; v < 4; ++v) {
    EXPECT_NEAR(main[8 + v].x, mainQuad[v].x, 1e-6);
    EXPECT_NEAR(main[8 + v].y, mainQuad[v].y, 1e-6);
    EXPECT_NEAR(cover[8 + v].x, mainQuad[v].x, 1e-6);
  }
  ASSERT_EQ(side_->bestMesh->triangleCount(), 6);
  EXPECT_EQ(side_->bestMesh->triangle(4), (std::array<int, 3>{8, 11, 9}));
  EXPECT_EQ(side_->bestMesh->triangle(5), (std::array<int, 3>{11, 10, 9}));
  // The board is centred on the world origin.
  EXPECT_NEAR(boardObject_->transform().position().x, -0.1f, 1e-6);
  EXPECT_NEAR(side_->myMinX, -0.1f, 1e-6);
  EXPECT_NEAR(side_->myMaxY, 0.1f, 1e-6);
}

// The lines between them are a layer of their own (GridLinesRenderer).
TEST_F(BoardTest, UnpaintedCellsShowTheGreyCoverUnderAClearMain) {
  Open("two", kTwoByTwo);
  for (const Tab* tab : side_->tabs) {
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(side_->bestMesh->color32At(4 * tab->indx + v), Bytes(kClear));
      EXPECT_EQ(side_->coveredMyMesh->color32At(4 * tab->indx + v), Bytes(tab->tab_noColor()));
    }
  }
}

TEST_F(BoardTest, SavedProgressRestoresPaintedCells) {
  PlayerPrefs::SetString("game_progress_four", "0110");
  Open("four", Drawing{{"BR", "RB"}});  // cells: (0,0) R, (0,1) B, (1,0) B, (1,1) R
  const auto painted = [](int i) { return i == 1 || i == 2; };
  for (int i = 0; i < 4; ++i) {
    const Tab* tab = side_->tabs[i];
    SCOPED_TRACE("cell " + std::to_string(i));
    EXPECT_EQ(tab->drawedIs, painted(i));
    EXPECT_EQ(MainColour(tab), Bytes(painted(i) ? tab->tab_color() : kClear));
    EXPECT_EQ(CoverColour(tab), Bytes(painted(i) ? kClear : tab->tab_noColor()));
    // A restored cell stays switched on: the bomb may still land on it.
    EXPECT_TRUE(tab->activeSelf());
  }
  slider_->SetValue(1);  // close enough for the numbers: only the unpainted show
  Frame();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(side_->tabs[i]->meshRenderer.enabled, !painted(i)) << "cell " << i;
  // Blue is all painted: done in the palette, no count, and red is selected.
  EXPECT_EQ(side_->numTabs, (std::map<int, int>{{1, 2}}));
  EXPECT_EQ(side_->GetCompletePainting(), std::vector<int>{2});
  EXPECT_EQ(side_->GetSelectedNumber(), 1);
  EXPECT_EQ(StateOfGame::selectId, 1);
  Frame();
  EXPECT_TRUE(palette_->numMyButtons[1]->doneIs);
  EXPECT_FALSE(palette_->numMyButtons[0]->doneIs);
  EXPECT_EQ(HighlightedCells(), (std::vector<Tab*>{side_->tabs[0], side_->tabs[3]}));
}

TEST_F(BoardTest, AnEmptySavedStringIsNoProgress) {
  PlayerPrefs::SetString("game_progress_two", "");
  Open("two", kTwoByTwo);
  for (const Tab* tab : side_->tabs) EXPECT_FALSE(tab->drawedIs);
  EXPECT_EQ(side_->tabStatus, (std::vector<uint8_t>{0, 0, 0}));
}

// The picture's images changed under its name: the cells past the end of
// the saved string start unpainted, and the next save covers every cell.
TEST_F(BoardTest, AShortSavedStringLeavesTheRestUnpaintedAndGrowsOnSave) {
  PlayerPrefs::SetString("game_progress_two", "1");
  Open("two", kTwoByTwo);
  EXPECT_TRUE(side_->tabs[0]->drawedIs);
  EXPECT_FALSE(side_->tabs[1]->drawedIs);
  EXPECT_FALSE(side_->tabs[2]->drawedIs);

  Select(2);
  side_->tabs[1]->Draw();
  Leave();
  EXPECT_EQ(PlayerPrefs::GetString("game_progress_two"), "110");
}

TEST_F(BoardTest, ALongSavedStringKeepsItsExtraEntries) {
  PlayerPrefs::SetString("game_progress_two", "00010");
  Open("two", kTwoByTwo);
  Select(2);
  side_->tabs[1]->Draw();
  Leave();
  EXPECT_EQ(PlayerPrefs::GetString("game_progress_two"), "01010");
}

TEST_F(BoardTest, TheCameraOpensZoomedOutCentredWithTheMarginsOfTheScreen) {
  camera_->transform().SetPosition({3, 2, -10});
  Open("two", kTwoByTwo);

  // Portrait canvas 1080 × 1920: the board gets F = 1920 - 154.3 - 160 high,
  // taller than wide, so the spare height splits above and below.
  const float W = 1080, C = 1920, P = kPaletteHeight, T = kTopBarHeight, F = C - P - T;
  const float spare = (F - W) / 2;
  EXPECT_FLOAT_EQ(camera_->k0, 0);
  EXPECT_NEAR(camera_->k1, 1 - 2 * (P + spare) / C, 1e-5);
  EXPECT_NEAR(camera_->k2, 1 - 2 * (spare + T) / C, 1e-5);
  EXPECT_NEAR(side_->maxMyOrthographicScale, 0.2f * 0.5f / mCam_->aspect(), 1e-5);
  EXPECT_FLOAT_EQ(mCam_->orthographicSize, side_->maxMyOrthographicScale);
  EXPECT_EQ(cameraObject_->transform().position().xy(), Vec2{});
  EXPECT_TRUE(camera_->enabled());
}

TEST_F(BoardTest, AWideScreenGetsASideMarginAndALargerView) {
  Screen::SetSize(960, 540);  // landscape: canvas 1920 × 1080
  Open("two", kTwoByTwo);
  // Twelve palette columns of 160 units at that width.
  const float W = 1920, C = 1080, P = 160, F = C - P - kTopBarHeight;
  EXPECT_NEAR(camera_->k0, (W - F) / W, 1e-5);
  EXPECT_NEAR(side_->maxMyOrthographicScale, (W / F) * 0.2f * 0.5f / mCam_->aspect(), 1e-5);
  EXPECT_NEAR(camera_->k1, 1 - 2 * P / C, 1e-5);
  EXPECT_NEAR(camera_->k2, 1 - 2 * kTopBarHeight / C, 1e-5);
}

TEST_F(BoardTest, ACompletedPictureShowsTheFinishedImageWithoutCells) {
  PlayerPrefs::SetString("item_status_two", "complete");
  Open("two", kTwoByTwo);

  EXPECT_TRUE(side_->isGameDone);
  EXPECT_TRUE(side_->tabs.empty());
  EXPECT_EQ(boardObject_->FindChild("Main Tiles"), nullptr);
  EXPECT_FALSE(surface_->activeSelf());
  EXPECT_EQ(side_->colorsList, (std::vector<Color>{kRed, kBlue}));
  EXPECT_EQ(side_->GetSelectedNumber(), -1);
  Frame();
  for (ButtonId* button : palette_->numMyButtons) EXPECT_TRUE(button->doneIs);
  EXPECT_FALSE(palette_->myScelection->gameObject()->activeSelf());
  ASSERT_TRUE(side_->finishedArt->activeSelf());
  EXPECT_EQ(side_->finishedArt->GetComponent<SpriteRenderer>()->sprite.texture, StateOfGame::coloredSprite);
  EXPECT_FLOAT_EQ(side_->sideSize, 0.02f);
  EXPECT_FALSE(camera_->enabled());
  // The completion display opens at once, offering a replay.
  EXPECT_EQ(PlayerPrefs::GetInt("Rating"), 1);
}

// A pair that cannot be a board is refused by the board too, with a log line.
TEST_F(BoardTest, APictureThatIsNotASquarePairBuildsNothing) {
  Hand("odd", kTwoByTwo);
  StateOfGame::noColoredSprite = std::make_shared<Texture>(3, 3);
  tests::LogCapture log;
  cameraObject_->SetActive(true);
  boardObject_->SetActive(true);
  Frame();
  EXPECT_TRUE(side_->tabs.empty());
  EXPECT_NE(log.text().find("odd"), std::string::npos) << log.text();
  side_->SaveProgress();
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_odd"));
}

// Only background: the board would have no cell to paint and no palette.
class EmptyPairTest : public BoardTest, public ::testing::WithParamInterface<char> {};

TEST_P(EmptyPairTest, IsRefusedLikeTheOtherBadPairs) {
  const std::string row(3, GetParam());
  Hand("blank", Drawing{{row, row, row}});
  tests::LogCapture log;
  cameraObject_->SetActive(true);
  boardObject_->SetActive(true);
  Frame();
  EXPECT_NE(log.text().find("\"blank\""), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("no coloured pixel"), std::string::npos) << log.text();
  EXPECT_FALSE(surface_->activeSelf()) << "nothing to take taps for";
  EXPECT_TRUE(side_->tabs.empty());
  EXPECT_EQ(boardObject_->FindChild("Main Tiles"), nullptr);
  side_->SaveProgress();
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_blank"));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, EmptyPairTest, ::testing::Values('.', 'W'),
                         [](const auto& info) { return info.param == '.' ? "Transparent" : "White"; });

// A picture larger than the board's bound (one a hostile store or a damaged
// cache could hand over) would build millions of cells; it is refused whole.
TEST_F(BoardTest, APictureLargerThanTheBoardsBoundBuildsNothing) {
  const int side = engine::bounds::kBoardSide + 1;
  auto colour = std::make_shared<Texture>(side, side);
  auto grey = std::make_shared<Texture>(side, side);
  colour->Fill(Color32{200, 30, 30, 255});
  grey->Fill(Color32{120, 120, 120, 255});
  StateOfGame::coloredSprite = colour;
  StateOfGame::noColoredSprite = grey;
  StateOfGame::libObjName = "huge";
  tests::LogCapture log;
  cameraObject_->SetActive(true);
  boardObject_->SetActive(true);
  Frame();
  EXPECT_TRUE(side_->tabs.empty());
  const std::string text = log.text();
  EXPECT_NE(text.find("\"huge\""), std::string::npos) << text;
  EXPECT_NE(text.find(std::to_string(engine::bounds::kBoardSide)), std::string::npos) << text;
  side_->SaveProgress();
  EXPECT_FALSE(PlayerPrefs::HasKey("game_progress_huge"));
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_huge"));
}

TEST_F(BoardTest, LeavingParksTheCellsAndTheNextPictureReusesThem) {
  Open("two", kTwoByTwo);
  std::vector<Tab*> first = side_->tabs;
  first[0]->failedIs = true;
  Leave();
  EXPECT_EQ(side_->tabPooler->parkedCount(), 20u);  // 17 spare and the 3 handed back
  for (Tab* tab : first) EXPECT_FALSE(tab->activeSelf());
  EXPECT_EQ(boardObject_->FindChild("Main Tiles"), nullptr);

  Hand("again", kTwoByTwo);
  boardObject_->SetActive(true);
  for (Tab* tab : side_->tabs) {
    EXPECT_FALSE(tab->drawedIs);
    EXPECT_FALSE(tab->failedIs);
    EXPECT_FALSE(tab->mouse_hold);
    EXPECT_TRUE(tab->meshRenderer.enabled);
  }
  EXPECT_EQ(side_->tabPooler->parkedCount(), 17u);
}

// Activating a board that still holds a picture replaces it: one set of
// layers, one palette, and every cell of the old build back in the pool.
TEST_F(BoardTest, ActivatingAgainNeverStacksASecondBuild) {
  auto live = [this](GameObject* parent, const std::string& name) {
    int count = 0;
    for (const auto& child : parent->children())
      count += (name.empty() || child->name() == name) && !child->destroyPending();
    return count;
  };
  for (const bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "finished picture" : "unfinished picture");
    if (finished) PlayerPrefs::SetString("item_status_two", "complete");
    Open("two", kTwoByTwo);
    side_->Activate();
    Frame();
    for (const char* layer : {"Main Tiles", "Cover Tiles", "Highlight Tiles", "Error Tiles"}) {
      EXPECT_EQ(live(boardObject_, layer), finished ? 0 : 1) << layer;
    }
    EXPECT_EQ(side_->tabs.size(), finished ? 0u : 3u);
    EXPECT_EQ(palette_->numMyButtons.size(), 2u) << "one palette, not two interleaved";
    EXPECT_EQ(live(palette_->myScrollView->content->gameObject(), ""), 1) << "one palette page";
    Leave();
    EXPECT_EQ(side_->tabPooler->parkedCount(), 20u) << "no cell lost from the pool";
  }
}

// A player who started the heart before its near-identical reds were merged
// saved this string: 152 cells, its two reds painted. The regenerated
// picture keeps every cell where it was, so the string still means the same
// cells; they show the merged red, and the numbers left open are those with
// unpainted cells.
TEST_F(BoardTest, ProgressSavedBeforeTheBuiltInPalettesWereMergedStillOpens) {
  const std::string saved =
      "11111111001011110001111111100111111111111111111111110011111111110111111111110011111111110011111111101011"
      "111111001011111111010111111110001111110000000000";
  ASSERT_EQ(saved.size(), 152u);
  PlayerPrefs::SetString("game_progress_heart", saved);
  auto colour = ImageCodec::DecodeFile(Assets::Path("pictures/color/heart.png"));
  auto grey = ImageCodec::DecodeFile(Assets::Path("pictures/gray/heart.png"));
  ASSERT_TRUE(colour && grey);
  const Color32 mergedRed = colour->GetPixel32(7, 8);  // the middle of the heart
  StateOfGame::coloredSprite = std::make_shared<Texture>(std::move(*colour));
  StateOfGame::noColoredSprite = std::make_shared<Texture>(std::move(*grey));
  StateOfGame::libObjName = "heart";
  cameraObject_->SetActive(true);
  boardObject_->SetActive(true);
  Frame();

  ASSERT_EQ(side_->tabs.size(), saved.size());
  std::set<int> paintedNumbers;
  for (const Tab* tab : side_->tabs) {
    const bool painted = saved[tab->indx] == '1';
    ASSERT_EQ(tab->drawedIs, painted) << "cell " << tab->indx;
    if (!painted) continue;
    paintedNumbers.insert(tab->nmb);
    EXPECT_EQ(MainColour(tab), Bytes(tab->tab_color())) << "cell " << tab->indx;
  }
  // Both old reds are one colour now: every painted cell has its number.
  EXPECT_EQ(paintedNumbers.size(), 1u);
  EXPECT_EQ(Bytes(side_->colorsList[*paintedNumbers.begin() - 1]), mergedRed);
  EXPECT_EQ(side_->colorsList.size(), 3u);
  // The third old red, which the player could not tell from the other two,
  // joined them: its few cells keep the merged number open.
  const int red = *paintedNumbers.begin();
  ASSERT_TRUE(side_->numTabs.count(red));
  EXPECT_EQ(side_->numTabs.at(red),
            static_cast<int>(std::count_if(side_->tabs.begin(), side_->tabs.end(),
                                           [&](const Tab* t) { return t->nmb == red && !t->drawedIs; })));
  EXPECT_GT(side_->numTabs.at(red), 0);

  // Painting one more cell and leaving writes a string of the same length.
  Tab* open = *std::find_if(side_->tabs.begin(), side_->tabs.end(), [](const Tab* t) { return !t->drawedIs; });
  Select(open->nmb);
  open->Draw();
  Leave();
  std::string expected = saved;
  expected[open->indx] = '1';
  EXPECT_EQ(PlayerPrefs::GetString("game_progress_heart"), expected);
}

}  // namespace
}  // namespace board_test
