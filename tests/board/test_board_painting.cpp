#include <gtest/gtest.h>

#include "board/error_mark_look.h"
#include "board_fixture.h"
#include "platform/device/vibration.h"
#include "platform/rendering/particle_system.h"
#include "services/shown.h"

namespace board_test {
namespace {

// Numbers: R 1, K 2, Y 3, B 4, G 5 (columns from the left, each bottom-up).
const Drawing kFive{{"RBG", "KYR", "RRR"}};

class PaintingTest : public BoardTest {
 protected:
  void SetUp() override { Open("five", kFive); }
  Tab* Green() const { return CellAt(2, 2); }
  Color32 ErrorQuadColour(int quad) const { return side_->failMesh->color32At(4 * quad); }
  // The colour a mark in `wrong` takes on `tab` zoomed out.
  static Color32 Mark(const Tab* tab, Color wrong) { return ErrorMarkLook::MarkColour(wrong, tab->tab_noColor()); }
};

TEST_F(PaintingTest, AWrongCellIsMarkedInTheSelectionUntilItsOwnNumberPaintsIt) {
  Tab* green = Green();
  Select(3);
  green->Draw();
  ASSERT_TRUE(green->failedIs);
  EXPECT_EQ(green->idFail, 3);
  EXPECT_EQ(green->colorFail, (Color{kYellow.r, kYellow.g, kYellow.b, 0.5f}));
  ASSERT_EQ(QuadCount(*side_->failMesh), 1);
  EXPECT_EQ(ErrorQuadColour(0), Mark(green, green->colorFail));

  const uint64_t before = side_->failMesh->version();
  green->Draw();  // the same number again changes nothing
  EXPECT_EQ(side_->failMesh->version(), before);

  CellAt(0, 1)->Draw();  // a second mark, behind the first in the list
  Select(4);
  green->Draw();
  EXPECT_EQ(side_->failTabs, (std::vector<Tab*>{green, CellAt(0, 1)})) << "renewed in place";
  EXPECT_EQ(ErrorQuadColour(0), Mark(green, kBlue));

  Select(5);
  green->Draw();
  EXPECT_TRUE(green->drawedIs);
  EXPECT_FALSE(green->failedIs);
  EXPECT_FALSE(green->activeSelf());
  EXPECT_EQ(side_->failTabs, std::vector<Tab*>{CellAt(0, 1)});
  EXPECT_EQ(QuadCount(*side_->failMesh), 1);
  EXPECT_EQ(ErrorQuadColour(0), Mark(CellAt(0, 1), kYellow)) << "the black cell's mark";
}

TEST_F(PaintingTest, WithTheBrushWrongCellsAreLeftAloneAndPaintedOnesGetNoEffect) {
  MainController::isBrush = true;
  Select(3);
  Green()->Draw();
  EXPECT_FALSE(Green()->failedIs);
  EXPECT_TRUE(side_->failTabs.empty());
  CellAt(1, 1)->Draw();  // the yellow cell
  EXPECT_TRUE(CellAt(1, 1)->drawedIs);
  EXPECT_EQ(effects_, 0);
  // The flag is static and would outlast this test's fixture object.
  MainController::isBrush = false;
}

TEST_F(PaintingTest, PaintingChangesOnlyTheFourVerticesOfItsQuadInMainAndCover) {
  // Both copies are taken before Select, so a selection that recoloured either mesh would fail
  // here as well.
  const std::vector<Color32> main = side_->bestMesh->colors(), cover = side_->coveredMyMesh->colors();
  Tab* yellow = CellAt(1, 1);
  Select(3);
  yellow->Draw();
  for (size_t v = 0; v < main.size(); ++v) {
    // Integer division maps a vertex to its cell: index 4 owns vertices 16 to 19.
    const bool own = v / 4 == static_cast<size_t>(yellow->indx);
    EXPECT_EQ(side_->bestMesh->color32At(v), own ? Bytes(kYellow) : main[v]) << "vertex " << v;
    EXPECT_EQ(side_->coveredMyMesh->color32At(v), own ? Bytes(kClear) : cover[v]) << "vertex " << v;
  }
  EXPECT_EQ(side_->tabStatus[yellow->indx], 1);
  EXPECT_TRUE(side_->hasTabDrawed);
  EXPECT_EQ(effects_, 1);
  EXPECT_EQ(Playing(paintSound_), std::vector<std::string>{"paint_pop"});
}

TEST_F(PaintingTest, NoPaintSoundWithSoundSwitchedOff) {
  sound_->SetEnabled(false);
  Select(3);
  CellAt(1, 1)->Draw();
  EXPECT_TRUE(Playing(paintSound_).empty());
}

TEST_F(PaintingTest, FinishingANumberMovesTheSelectionBackToTheSmallestOpenOne) {
  // Leave 1 and 3 open with 2 selected.
  Select(4);
  CellAt(1, 2)->Draw();
  Select(5);
  Green()->Draw();
  Select(2);
  // Black is the one cell of number 2, so drawing it finishes that number; with 4 and 5 done, 1 is
  // chosen over 3.
  Tab* black = CellAt(0, 1);
  black->Draw();

  Frame();
  // Buttons are indexed from zero, so number 2 sits at 1, while numTabs below is keyed by the
  // number itself.
  EXPECT_TRUE(palette_->numMyButtons[1]->doneIs);
  EXPECT_EQ(StateOfGame::selectId, 1);
  EXPECT_EQ(StateOfGame::selectCol, kRed);
  EXPECT_EQ(palette_->myScelection->gameObject()->parent(), palette_->numMyButtons[0]->gameObject());
  std::vector<Tab*> reds;
  for (Tab* tab : side_->tabs) {
    if (tab->nmb == 1) reds.push_back(tab);
  }
  EXPECT_EQ(HighlightedCells(), reds);
  EXPECT_EQ(side_->numTabs.at(2), 0);
}

TEST_F(PaintingTest, TheLastCellCompletesThePicture) {
  PlayerPrefs::SetString("mywork_items", "a|b");
  side_->myJobItem = {"a", "b"};
  for (int number = 1; number <= 4; ++number) {
    Select(number);
    for (Tab* tab : side_->tabs) {
      if (tab->nmb == number) tab->Draw();
    }
  }
  EXPECT_FALSE(side_->isGameDone);
  EXPECT_EQ(StateOfGame::selectId, 5) << "the only open number";
  const float before = mCam_->orthographicSize = 0.05f;  // zoomed in
  Green()->Draw();

  EXPECT_TRUE(side_->isGameDone);
  EXPECT_FALSE(palette_->myScelection->gameObject()->activeSelf());
  EXPECT_FALSE(surface_->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString("item_status_five"), "complete");
  EXPECT_EQ(PlayerPrefs::GetString("mywork_items"), "a|b|five");
  EXPECT_EQ(PlayerPrefs::GetInt("Rating"), 1) << "the completion flow ran";
  EXPECT_FALSE(PlayerPrefs::HasKey("game_progress_five")) << "completion is no save";

  // Counted from the completing Draw, the camera is still moving and the win sound silent at 0.1
  // s, the sound plays by 0.2 s, and the full view is reached by 0.4 s.
  Wait(0.1);
  EXPECT_GT(mCam_->orthographicSize, before);
  EXPECT_LT(mCam_->orthographicSize, side_->maxMyOrthographicScale);
  EXPECT_TRUE(Playing(sound_->audioSource).empty());
  Wait(0.1);
  EXPECT_EQ(Playing(sound_->audioSource), std::vector<std::string>{"win"});
  Wait(0.2);
  EXPECT_FLOAT_EQ(mCam_->orthographicSize, side_->maxMyOrthographicScale);

  // Leaving a completed picture writes nothing more.
  Leave();
  EXPECT_FALSE(PlayerPrefs::HasKey("game_progress_five"));
  EXPECT_EQ(PlayerPrefs::GetString("item_status_five"), "complete");
  EXPECT_EQ(PlayerPrefs::GetString("mywork_items"), "a|b|five");
}

// The last cell first shows the finished picture alone: its artwork fades
// in over the cells (no line between them), the view settles and the
// bursts fly over it; only then does the dialog slide in.
TEST_F(PaintingTest, TheFinishedPictureIsRevealedBeforeTheDialog) {
  canvas_->SetActive(false);  // the board alone in the frame
  for (int number = 1; number <= 5; ++number) {
    Select(number);
    for (Tab* tab : side_->tabs) {
      if (tab->nmb == number && !tab->drawedIs) tab->Draw();
    }
  }
  ASSERT_TRUE(side_->isGameDone);
  Wait(0.6);
  auto* art = side_->finishedArt->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(Shown::Is(side_->finishedArt));
  EXPECT_FLOAT_EQ(art->color.a, 1) << "faded in";
  EXPECT_FALSE(Shown::Is(controller_->completionParts.endDialog)) << "the picture alone first";
  EXPECT_FALSE(Shown::Is(controller_->completionParts.overlOfDialog));
  EXPECT_GT(controller_->completionParts.winEffHolder->childCount(), 0u) << "bursts over it";
  // Between the two red cells of the bottom row, red: the artwork, not a
  // line (the bursts, at random places, out of this frame).
  controller_->completionParts.winEffHolder->SetActive(false);
  const Texture frame = Render();
  controller_->completionParts.winEffHolder->SetActive(true);
  const Vec2 between = (ScreenOf(CellAt(0, 0)) + ScreenOf(CellAt(1, 0))) * 0.5f;
  const Color32 seen = frame.GetPixel32(static_cast<int>(between.x), static_cast<int>(between.y));
  EXPECT_TRUE(seen.r > 245 && seen.g < 10 && seen.b < 10) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
  Wait(1.2);
  EXPECT_TRUE(Shown::Is(controller_->completionParts.endDialog)) << "then the dialog";
}

TEST_F(PaintingTest, VibrationIsLimitedToOneInAFifthOfASecond) {
  Vibration::ResetRequests();
  side_->VibrateOnFail();
  Wait(0.1);
  side_->VibrateOnFail();
  EXPECT_EQ(Vibration::requests(), 1);
  // The third call comes 0.3 s after the first, past the limit; the second came after 0.1 s and
  // was dropped.
  Wait(0.2);
  side_->VibrateOnFail();
  EXPECT_EQ(Vibration::requests(), 2);
}

// One effect object for every painted cell: it moves to the cell and throws
// its puff again, while the puffs thrown before play on where they were.
TEST_F(PaintingTest, TheTouchEffectPlaysAtEachPaintedCellFromOneKeptObject) {
  Select(1);
  Tab* first = CellAt(0, 0);
  first->Draw();
  GameObject* effect = boardObject_->FindChild("TouchEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position().xy(), first->position().xy());
  auto* puff = effect->GetComponent<ParticleSystem>();
  const int perCell = puff->particleCount();
  ASSERT_GT(perCell, 0);
  Tab* other = CellAt(1, 0);
  other->Draw();
  ASSERT_TRUE(other->drawedIs);
  EXPECT_EQ(effects_, 1) << "made once";
  EXPECT_EQ(boardObject_->FindChild("TouchEffect"), effect);
  EXPECT_EQ(effect->transform().position().xy(), other->position().xy());
  EXPECT_EQ(puff->particleCount(), 2 * perCell);
  Wait(1.1);
  EXPECT_FALSE(puff->isPlaying()) << "the puffs are over";
}

}  // namespace
}  // namespace board_test
