/*
 * Checks what painting leaves in the preferences and in the drawing's PNG file. A test opens a
 * picture of three cells, paints the blue one unless it is about an untouched picture, then saves
 * by leaving, by losing focus or by calling SaveProgress, and reads the stored values back. Keys
 * and file carry the picture's name, so reopening "two" meets what an earlier step stored.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "support/data_log_capture.h"

namespace board_test {
namespace {

// Cells (0, 0) red, (0, 1) blue, (1, 1) red; (1, 0) makes none.
const Drawing kTwoByTwo{{"BR", "RW"}};

class ProgressTest : public BoardTest {
 protected:
  std::filesystem::path DrawingFile(const std::string& name) const { return folder_ / "data" / (name + ".png"); }
  void PaintBlue() {
    Select(2);
    CellAt(0, 1)->Draw();
  }
  // Losing focus stands for a pause; the queued event is handled in the Frame that follows.
  void Pause(bool paused) {
    eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::Focus, .focused = !paused});
    Frame();
  }
};

TEST_F(ProgressTest, LeavingAfterPaintingStoresProgressStatusWorksAndTheDrawing) {
  Open("two", kTwoByTwo);
  PaintBlue();
  Leave();

  // One digit per cell in the order (0, 0), (0, 1), (1, 1); the white square has no digit.
  EXPECT_EQ(PlayerPrefs::GetString("game_progress_two"), "010");
  EXPECT_EQ(PlayerPrefs::GetString("item_status_two"), "painting");
  EXPECT_EQ(PlayerPrefs::GetString("mywork_items"), "two");
  auto drawing = ImageCodec::DecodeFile(DrawingFile("two"));
  ASSERT_TRUE(drawing);
  ASSERT_EQ(drawing->width(), 2);
  ASSERT_EQ(drawing->height(), 2);
  EXPECT_EQ(drawing->GetPixel(1, 0), kClear);
  EXPECT_EQ(drawing->GetPixel(0, 1), kBlue);
  // Cells not yet painted are stored in their unpainted tint, not left clear like the white
  // square.
  EXPECT_EQ(drawing->GetPixel32(0, 0), Color32::From(Unpainted(kRed)));
  EXPECT_EQ(drawing->GetPixel32(1, 1), Color32::From(Unpainted(kRed)));

  // Reopening shows the blue cell painted.
  Open("two", kTwoByTwo);
  EXPECT_TRUE(CellAt(0, 1)->drawedIs);
  EXPECT_EQ(MainColour(CellAt(0, 1)), Bytes(kBlue));
  EXPECT_FALSE(CellAt(0, 0)->drawedIs);
}

TEST_F(ProgressTest, APictureLeftUntouchedWritesNothing) {
  Open("two", kTwoByTwo);
  Leave();
  EXPECT_FALSE(PlayerPrefs::HasKey("game_progress_two"));
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_two"));
  EXPECT_FALSE(PlayerPrefs::HasKey("mywork_items"));
  EXPECT_FALSE(std::filesystem::exists(DrawingFile("two")));
}

TEST_F(ProgressTest, TheWorksListGainsThePictureOnce) {
  struct Case {
    std::string before, after;
  };
  // "two||x" reads as two, x: a rewrite would tidy it to "two|x".
  for (const Case& c : {Case{"a|b", "a|b|two"}, Case{"", "two"}, Case{"two||x", "two||x"}}) {
    PlayerPrefs::SetString("mywork_items", c.before);
    Open("two", kTwoByTwo);
    PaintBlue();
    Leave();
    EXPECT_EQ(PlayerPrefs::GetString("mywork_items"), c.after) << "from \"" << c.before << "\"";
    // Without this the next round would reopen with the blue cell already painted, and PaintBlue
    // would not start from an open cell.
    PlayerPrefs::DeleteKey("game_progress_two");
  }
}

TEST_F(ProgressTest, PausingSavesAndResumingDoesNothing) {
  Open("two", kTwoByTwo);
  PaintBlue();
  Pause(true);
  EXPECT_EQ(PlayerPrefs::GetString("game_progress_two"), "010");
  EXPECT_EQ(PlayerPrefs::GetString("item_status_two"), "painting");
  ASSERT_TRUE(std::filesystem::exists(DrawingFile("two")));

  // This cell is painted during the pause, so a save on resuming would turn "010" into "110".
  Select(1);
  CellAt(0, 0)->Draw();
  Pause(false);
  EXPECT_EQ(PlayerPrefs::GetString("game_progress_two"), "010");
}

TEST_F(ProgressTest, CompletionKeepsTheLastSavedDrawing) {
  Open("two", kTwoByTwo);
  PaintBlue();
  Pause(true);
  const auto saved = DataFolder::ReadAll(DrawingFile("two"));
  Select(1);
  CellAt(0, 0)->Draw();
  CellAt(1, 1)->Draw();
  ASSERT_TRUE(side_->isGameDone);
  Leave();
  // The file still shows blue alone although both reds were painted after the pause; the progress
  // likewise stays "010", not "111".
  EXPECT_EQ(DataFolder::ReadAll(DrawingFile("two")), saved);
  EXPECT_EQ(PlayerPrefs::GetString("game_progress_two"), "010");
}

TEST_F(ProgressTest, AFailedDrawingWriteIsLoggedAndTheProgressStaysSaved) {
  std::filesystem::create_directories(DrawingFile("two"));  // a folder where the file should go
  Open("two", kTwoByTwo);
  PaintBlue();
  // The capture has to start before Leave, which is when the drawing is written.
  tests::LogCapture log;
  Leave();
  EXPECT_NE(log.text().find("drawing image of \"two\""), std::string::npos) << log.text();
  EXPECT_EQ(PlayerPrefs::GetString("game_progress_two"), "010");
  EXPECT_TRUE(std::filesystem::is_directory(DrawingFile("two")));
}

TEST_F(ProgressTest, ForgettingDeletesProgressAndStatusButKeepsTheDrawingAndTheWorks) {
  Open("two", kTwoByTwo);
  PaintBlue();
  // Saving first puts the keys, the works entry and the file in place, so the checks below can
  // tell deleted from never written.
  side_->SaveProgress();
  side_->DeleteProgress();
  EXPECT_FALSE(PlayerPrefs::HasKey("game_progress_two"));
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_two"));
  EXPECT_EQ(PlayerPrefs::GetString("mywork_items"), "two");
  EXPECT_TRUE(std::filesystem::exists(DrawingFile("two")));
}

}  // namespace
}  // namespace board_test
