// Whole journeys on the board through the game binary: open a built-in
// picture, paint by tap and by hold-and-drag, zoom, complete, and quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/cached_pair.h"
#include "app/game_run.h"
#include "app/library_places.h"
#include "app/picture_cells.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "services/built_in_pictures.h"
#include "services/theme.h"

namespace {

using game_run::Play;
using game_run::Stored;

using picture_cells::Cell;

// Load hands back a side of 0 and no cells when the PNG cannot be decoded, so the failure travels
// through `side` and the caller has to check it before dividing by it.
std::vector<Cell> FoxCells(int& side) {
  picture_cells::Picture fox = picture_cells::Load("fox");
  side = fox.side;
  return fox.cells;
}

// The parameter chooses the mode: true adds --mobile, false runs the desktop mode. googletest
// builds a new fixture for each test and each parameter value, so a journey starts with an empty
// folder_, while several Play calls inside one test share what the game stored.
class BoardJourney : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    cells_ = FoxCells(side_);
    // A fatal failure here keeps the test body from running; without it a missing fox.png would
    // make At divide by a side of 0 and FirstOf search an empty list.
    ASSERT_GT(side_, 0);
  }

  // At zoom 0 in a 540 x 960 window the picture fills the width, centred.
  std::string At(const Cell& c) const { return picture_cells::OnBoard(picture_cells::Picture{side_, {}}, c); }

  // --open puts the script straight on the fox's board, so these journeys need no taps through the
  // library or its privacy panel.
  std::vector<std::string> Options() const {
    std::vector<std::string> options{"--open", "fox"};
    if (GetParam()) options.push_back("--mobile");
    return options;
  }

  // The number must exist, because the result of the search is dereferenced unchecked. Numbers
  // count from 1 in order of first appearance, so 1 is there as soon as the picture has one cell.
  const Cell& FirstOf(int number) const {
    return *std::find_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.number == number; });
  }

  // Three cells of number 1 side by side in one row, for drag painting.
  std::vector<Cell> RowOfOnes() const {
    // The grid points into cells_, which stays unchanged after SetUp. Clear and white pixels have
    // no entry, so a gap in the row makes a find fail instead of matching a cell farther on.
    std::map<std::pair<int, int>, const Cell*> grid;
    for (const Cell& c : cells_) grid[{c.x, c.y}] = &c;
    for (const Cell& c : cells_) {
      auto next = grid.find({c.x + 1, c.y}), last = grid.find({c.x + 2, c.y});
      if (c.number == 1 && next != grid.end() && last != grid.end() && next->second->number == 1 &&
          last->second->number == 1)
        return {c, *next->second, *last->second};
    }
    // An empty result means there is no such row; the caller checks the size before it indexes.
    return {};
  }

  // A missing key reads as an empty string here. Tests that must tell "nothing stored" from
  // "stored but unpainted" ask Stored directly.
  std::string Progress() const { return Stored(folder_, "game_progress_fox").value_or(""); }

  tests::ScratchFolder folder_;
  std::vector<Cell> cells_;
  int side_ = 0;
};

// Taps one cell of number 1 without touching the palette first, which relies on number 1 being
// selected when the board opens. The results are then read from the database and the data folder
// after the process has ended, so they prove what was saved and not what was on the screen.
TEST_P(BoardJourney, ATapPaintsAndQuittingSavesProgressWorksAndTheDrawing) {
  const Cell& target = FirstOf(1);
  auto run = Play(folder_, "wait 0.5\ntap " + At(target) + "\nwait 0.3\nquit\n", Options());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string progress = Progress();
  // The progress text holds one character per cell, in the order of Cell::index, with '1' for a
  // painted one. The size has to match before progress[target.index] is read below.
  ASSERT_EQ(progress.size(), cells_.size()) << run.output;
  EXPECT_EQ(std::count(progress.begin(), progress.end(), '1'), 1);
  EXPECT_EQ(progress[target.index], '1');
  EXPECT_EQ(Stored(folder_, "item_status_fox").value_or(""), "painting");
  EXPECT_NE(Stored(folder_, "mywork_items").value_or("").find("fox"), std::string::npos);
  auto drawing = engine::ImageCodec::DecodeFile(folder_ / "data" / "fox.png");
  ASSERT_TRUE(drawing);
  // The saved drawing is one pixel per cell, so its width is the picture's side and not the size
  // on the screen.
  EXPECT_EQ(drawing->width(), side_);
}

// Guards the library's record of started works: merely looking at a picture must create neither
// its keys nor its drawing. Stored gives nothing both for a missing key and for a database that
// cannot be opened, and either is fine here.
TEST_P(BoardJourney, APictureOpenedAndLeftUntouchedWritesNothing) {
  auto run = Play(folder_, "wait 0.5\nquit\n", Options());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(Stored(folder_, "game_progress_fox"));
  EXPECT_FALSE(Stored(folder_, "item_status_fox"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data" / "fox.png"));
}

TEST_P(BoardJourney, AHeldPressDraggedPaintsEveryCellPassedAndAFastDragPaintsNothing) {
  const std::vector<Cell> row = RowOfOnes();
  ASSERT_EQ(row.size(), 3u) << "the fox has a row of three cells of number 1";
  // The wait of 0.45 between "down" and the first "move" is what makes this a hold and not a pan.
  // The three frames after each move let the game see the pointer on that cell before it goes on.
  auto held = Play(folder_,
                   "wait 0.5\ndown " + At(row[0]) + "\nwait 0.45\nmove " + At(row[1]) + "\nframes 3\nmove " +
                       At(row[2]) + "\nframes 3\nup\nwait 0.3\nquit\n",
                   Options());
  ASSERT_EQ(held.exitCode, 0) << held.output;
  const std::string progress = Progress();
  ASSERT_EQ(progress.size(), cells_.size()) << held.output;
  for (const Cell& c : row) EXPECT_EQ(progress[c.index], '1') << "cell " << c.index;
  // Exactly three: the press paints the cell it starts on, and nothing beside the row is touched.
  EXPECT_EQ(std::count(progress.begin(), progress.end(), '1'), 3);

  // A second folder is needed because the first run already stored progress for the fox, which
  // would hide whether the quick drag wrote any.
  tests::ScratchFolder other;
  auto fast = Play(other, "wait 0.5\ndrag " + At(row[0]) + " 400 300 0.15\nwait 0.3\nquit\n", Options());
  ASSERT_EQ(fast.exitCode, 0) << fast.output;
  EXPECT_FALSE(Stored(other, "game_progress_fox")) << "a pan paints nothing";
}

// Both taps are 30 pixels above the bottom edge, one near each side of the window. An empty
// progress text passes as well as one without a '1', since a board that was never painted stores
// none.
TEST_P(BoardJourney, ATapOnThePaletteNeverReachesTheBoard) {
  // Zoomed in, the board runs on under the palette bar.
  const std::string zoom = GetParam() ? "pinch 270 480 100 700 0.6\n" : "wheel 270 480 10\n";
  auto run = Play(folder_, "wait 0.5\n" + zoom + "wait 0.5\ntap 500 930\ntap 40 930\nwait 0.3\nquit\n", Options());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Progress().find('1'), std::string::npos);
}

TEST_P(BoardJourney, PaintingEveryCellCompletesThePictureAndReopeningOffersARestart) {
  std::vector<Cell> order = cells_;
  // Going number by number finishes one colour before the next begins, so the script never has to
  // pick a swatch itself. The stable sort keeps the column order within a number, which makes the
  // script the same on each run.
  std::stable_sort(order.begin(), order.end(), [](const Cell& a, const Cell& b) { return a.number < b.number; });
  std::string script = "wait 0.5\n";
  for (const Cell& c : order) script += "tap " + At(c) + "\n";
  const std::filesystem::path shots = std::filesystem::path(TESSERA_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  // The mode is part of the file name, so the desktop and mobile runs do not overwrite each
  // other's picture.
  const auto dialog = shots / (std::string("board_completed_") + (GetParam() ? "mobile" : "desktop") + ".png");
  script += "wait 2.0\nscreenshot " + dialog.string() + "\nquit\n";  // past the reveal
  auto run = Play(folder_, script, Options());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Completed 1"), std::string::npos);
  EXPECT_NE(run.output.find("Completed 2"), std::string::npos);
  EXPECT_EQ(Stored(folder_, "item_status_fox").value_or(""), "complete");
  EXPECT_EQ(game_run::StoredInt(folder_, "Rating"), 1);
  EXPECT_EQ(game_run::StoredInt(folder_, "FirstIm"), 1);

  // The second run uses the same folder_, so the game finds the finished picture there. This shot
  // goes to the scratch folder and disappears with it, unlike the dialog's.
  const auto reopened = folder_ / "reopened.png";
  auto again = Play(folder_, "wait 0.6\nscreenshot " + reopened.string() + "\nquit\n", Options());
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(game_run::StoredInt(folder_, "Rating"), 2) << "opening a finished picture counts too";
  // Both shots must show the dialog, the one after the last tap and the one after reopening.
  // GetPixel32 counts rows from the bottom, so 960 - 690 is a point 690 pixels below the top.
  for (const auto& shot : {dialog, reopened}) {
    auto picture = engine::ImageCodec::DecodeFile(shot);
    ASSERT_TRUE(picture) << shot;
    // The dialog's white card (beside the photo frame) covers the middle of the dimmed screen.
    const engine::Color32 middle = picture->GetPixel32(60, 960 - 690), edge = picture->GetPixel32(5, 480);
    EXPECT_GT(middle.r, 240) << shot;
    EXPECT_LT(edge.r, 200) << shot << ": the overlay dims the rest";
  }
}

// The dialog's overlay dims the whole screen, but the back button stays on
// top of it: one tap leaves the finished picture for the library.
TEST_P(BoardJourney, TheBackButtonLeavesFromTheCompletionDialog) {
  std::string script = "wait 0.5\n";
  for (const Cell& c : picture_cells::Load("fox").InPaintingOrder()) script += "tap " + At(c) + "\n";
  const std::filesystem::path shots = std::filesystem::path(TESSERA_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  const auto shot = shots / (std::string("board_left_from_dialog_") + (GetParam() ? "mobile" : "desktop") + ".png");
  // The wait of 2.0 lets the dialog come up first; a tap on the back button before that would
  // leave from the plain board and prove nothing about the overlay.
  script += "wait 2.0\n" + library_places::Tap(library_places::kBoardBack) + "wait 0.6\nscreenshot " + shot.string() +
            "\nquit\n";
  auto run = Play(folder_, script, Options());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Without this check a script that missed a cell would still reach the library and pass, though
  // no dialog had ever been shown.
  ASSERT_EQ(Stored(folder_, "item_status_fox").value_or(""), "complete") << run.output;
  auto picture = engine::ImageCodec::DecodeFile(shot);
  ASSERT_TRUE(picture);
  // The library's violet header (dimmed by the privacy panel of a first
  // start), not the board's white top bar under the dialog's overlay.
  const engine::Color32 header = picture->GetPixel32(270, 960 - 10);
  // Violet has clearly more blue than red, and dimming keeps that difference in part, while a
  // white bar stays about equal in both however dark the overlay makes it.
  EXPECT_GT(header.b, header.r + 30) << "still on the board: " << int(header.r) << " " << int(header.g) << " "
                                     << int(header.b);
}

// The share of a finished fox is the fox alone: every pixel is the fox's
// own, whole pixels a cell, centred, or the game's background; nothing of
// the board, its tips, the bursts or the dialog.
TEST(BoardShare, TheSharedFoxHoldsTheFoxAloneOnTheBackground) {
  tests::ScratchFolder folder;
  const picture_cells::Picture fox = picture_cells::Load("fox");
  std::string script = "wait 0.5\n";
  for (const Cell& c : fox.InPaintingOrder()) script += "tap " + picture_cells::OnBoard(fox, c) + "\n";
  // The share can only be asked for once the dialog is up; the wait after it gives the game time
  // to write data/screenshot.png before quitting.
  script += "wait 2.0\npress Share\nwait 1.0\nquit\n";
  auto run = Play(folder, script, {"--open", "fox"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto shot = engine::ImageCodec::DecodeFile(folder / "data" / "screenshot.png");
  auto art = engine::ImageCodec::DecodeFile(std::string(TESSERA_SOURCE_DIR) + "/assets/pictures/color/fox.png");
  ASSERT_TRUE(shot && art) << run.output;
  ASSERT_EQ(shot->width(), 540);
  ASSERT_EQ(shot->height(), 960);
  // Integer division gives the largest whole number of screen pixels per cell that fits both ways.
  // An image of 50 x 50 would get min(10, 19) = 10, with left = (540 - 500) / 2 = 20 and bottom =
  // (960 - 500) / 2 = 230.
  const int k = std::min(540 / art->width(), 960 / art->height());
  const int left = (540 - art->width() * k) / 2, bottom = (960 - art->height() * k) / 2;
  const engine::Color32 background = engine::Color32::From(tessera::theme::kBackground);
  int wrong = 0;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 540; ++x) {
      const int ax = (x - left) / k, ay = (y - bottom) / k;
      // The tests against left and bottom cannot be dropped: division rounds toward zero, so a
      // pixel just left of the picture also gets ax = 0 and would pass for its first column.
      const bool inside = x >= left && y >= bottom && ax < art->width() && ay < art->height();
      // Outside the picture a clear colour stands in, so the next line expects the background both
      // there and at the picture's own clear pixels. White pixels are opaque and must show as
      // white.
      const engine::Color32 own = inside ? art->GetPixel32(ax, ay) : engine::Color32{0, 0, 0, 0};
      wrong += shot->GetPixel32(x, y) != (own.a == 0 ? background : own);
    }
  }
  EXPECT_EQ(wrong, 0);
  // Less than one more pixel per cell may be left over in the width: at 50 cells and k = 10, 500
  // is at least 490.
  EXPECT_GE(art->width() * k, 540 - art->width()) << "as large as the screen allows";
}

// Runs each BoardJourney test once per mode and ends its name in Desktop or Mobile instead of an
// index. googletest requires these suffixes to be unique.
INSTANTIATE_TEST_SUITE_P(Modes, BoardJourney, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mobile" : "Desktop"; });

// A hold that paints the fox's last cell finishes the picture under the
// finger; the gesture still ends there. The next picture, opened from the
// library, takes a mouse moved over it without its button as nothing.
TEST(BoardAcrossPictures, ADragThatFinishesAPictureLeavesNoDragPaintingForTheNext) {
  tests::ScratchFolder folder;
  const picture_cells::Picture fox = picture_cells::Load("fox");
  const std::vector<Cell> order = fox.InPaintingOrder();
  ASSERT_FALSE(order.empty());
  // The first picture of the library's first page, unless it is the fox.
  std::string next;
  for (const auto& p : tessera::BuiltInPictures::Load(std::filesystem::path(TESSERA_SOURCE_DIR) / "assets")) {
    if (p.name != "fox") {
      next = p.name;
      break;
    }
  }
  const picture_cells::Picture other = picture_cells::Load(next);
  std::vector<Cell> ones;
  for (const Cell& c : other.cells) {
    // Number 1 is the colour already selected on a newly opened board, so these are the cells a
    // stray drag would paint. Cells under the tips are left out, since the pointer would not reach
    // the board there.
    if (c.number == 1 && picture_cells::BoardY(other, c) > library_places::kBelowBoardTips) ones.push_back(c);
  }
  // The move loop below indexes the first three without checking.
  ASSERT_GE(ones.size(), 3u) << next;

  std::string script = "wait 0.5\n";
  // Stops one short, so that the last cell is left for the hold that follows. Writing i + 1 <
  // size() also avoids the wraparound of size() - 1 on an empty list.
  for (size_t i = 0; i + 1 < order.size(); ++i) script += "tap " + picture_cells::OnBoard(fox, order[i]) + "\n";
  script += "down " + picture_cells::OnBoard(fox, order.back()) + "\nwait 0.45\nframes 3\nup\nwait 2.0\n";
  // Closes the dialog, leaves the board and accepts the privacy panel, which appears only now
  // because --open skipped the library. The tap at 90 317 is 90 pixels below kPagesTop (227 + 90),
  // on the first tile.
  script += library_places::Tap(library_places::kDialogClose) + "wait 0.6\n" +
            library_places::Tap(library_places::kBoardBack) + "wait 4\n" + library_places::AcceptPrivacy() +
            "tap 90 317\nwait 0.6\n"  // past the level-up card
            // The reward's notice waited for a board whose bomb can be used.
            "press closeBonusBombsPanel\nwait 0.1\n";
  // There is no "down" before these moves: painting could only come from a drag left over from the
  // fox.
  for (size_t i = 0; i < 3; ++i) script += "move " + picture_cells::OnBoard(other, ones[i]) + "\nframes 3\n";
  const auto board = folder / "next.png";
  script += "wait 0.3\nscreenshot " + board.string() + "\nquit\n";
  auto run = Play(folder, script, {"--open", "fox"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(Stored(folder, "item_status_fox").value_or(""), "complete") << run.output;
  EXPECT_EQ(game_run::StoredInt(folder, "GetIt"), 1) << "the drag that finished the picture earned the reward";
  auto shot = engine::ImageCodec::DecodeFile(board);
  ASSERT_TRUE(shot);
  // Shows that a board is open at all; without it the next check would also pass if the tile had
  // never opened and nothing was painted.
  EXPECT_EQ(shot->GetPixel32(270, 960 - 10).r, 255) << "the library's first tile opened on the board";
  EXPECT_EQ(Stored(folder, "game_progress_" + next).value_or("").find('1'), std::string::npos)
      << "a plain mouse move painted " << next;
}

// Covers an unknown name and one that climbs out of the picture folder to a name that does exist
// inside it. The refusal is a message and not a failed start, so the exit code stays 0.
TEST(BoardOpen, ANameThatIsNotBuiltInIsRefusedAndTheStartScreenStays) {
  for (const std::string name : {"nosuch", "../fox"}) {
    tests::ScratchFolder folder;
    const auto shot = folder / "start.png";
    auto run = Play(folder, "wait 0.3\nscreenshot " + shot.string() + "\n", {"--open", name});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Cannot open the picture"), std::string::npos) << run.output;
    auto picture = engine::ImageCodec::DecodeFile(shot);
    ASSERT_TRUE(picture);
    // The library's violet header (dimmed by the privacy panel of a first
    // start), not the board's white top bar, shows at the top.
    const engine::Color32 header = picture->GetPixel32(270, 960 - 10);
    EXPECT_GT(header.b, header.r + 50) << name;
    EXPECT_FALSE(Stored(folder, "game_progress_" + name));
  }
}

TEST(BoardOpen, APictureInThePictureCacheOpensToo) {
  tests::ScratchFolder folder;
  // The game has not run yet in this folder, so the data directory must be made before the pair
  // can be written into it.
  std::filesystem::create_directories(folder / "data");
  const engine::Color32 red{220, 40, 40, 255}, blue{40, 40, 220, 255}, grey{128, 128, 128, 255};
  const std::vector<engine::Color32> colour{red, blue, blue, red}, gray(4, grey);
  for (const auto& [file, pixels] : {std::pair{"colorImage_tiny.png", colour}, std::pair{"grayImage_tiny.png", gray}}) {
    const auto png = engine::ImageCodec::EncodePng(engine::Texture(2, 2, pixels));
    // The stream is a temporary, closed at the end of this statement, so both files are complete
    // before the game starts.
    std::ofstream(folder / "data" / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  const auto shot = folder / "board.png";
  auto run = Play(folder, "wait 0.3\nscreenshot " + shot.string() + "\n", {"--open", "tiny"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Cannot open the picture"), std::string::npos) << run.output;
  auto picture = engine::ImageCodec::DecodeFile(shot);
  ASSERT_TRUE(picture);
  // The board's light top bar, not the library's violet header.
  const engine::Color32 top = picture->GetPixel32(270, 960 - 10);
  EXPECT_LT(top.b, top.r + 50);
}

// A pair of nothing but background, in the picture cache, stays off the board.
TEST(BoardOpen, APictureWithNoColouredPixelIsRefusedAndTheStartScreenStays) {
  // The two backgrounds are the two kinds of pixel that get no number, fully clear and opaque
  // white; each leaves a picture with no cell to paint.
  for (const engine::Color32 background : {engine::Color32{0, 0, 0, 0}, engine::Color32{255, 255, 255, 255}}) {
    tests::ScratchFolder folder;
    cached_pair::Write(folder / "data", "blank", 4, [&](int, int) { return background; });
    const auto shot = folder / "start.png";
    auto run = Play(folder, "wait 0.3\nscreenshot " + shot.string() + "\n", {"--open", "blank"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Compares the reason too, so a refusal because the pair was not found would not pass for this
    // one.
    EXPECT_NE(run.output.find("Cannot open the picture \"blank\": the colour image has no coloured pixel"),
              std::string::npos)
        << run.output;
    auto picture = engine::ImageCodec::DecodeFile(shot);
    ASSERT_TRUE(picture);
    const engine::Color32 header = picture->GetPixel32(270, 960 - 10);
    EXPECT_GT(header.b, header.r + 50) << "the library's violet header, not the board's top bar";
  }
}

// Pictures of the board for a person to look at, kept in build/screenshots
// (the completion dialog comes from the journey above).
TEST(BoardScreenshots, ZoomedOutWithAnErrorMarkAndZoomedIn) {
  tests::ScratchFolder folder;
  int side = 0;
  const std::vector<Cell> cells = FoxCells(side);
  const std::filesystem::path out = std::filesystem::path(TESSERA_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(out);
  // Number 1 is selected at the start, so tapping a cell of number 2 is a mistake and leaves a
  // mark instead of paint.
  const Cell wrong = *std::find_if(cells.begin(), cells.end(), [](const Cell& c) { return c.number == 2; });
  const float pixel = 540.f / side;
  const std::string at = std::to_string(static_cast<int>((wrong.x + 0.5f) * pixel)) + " " +
                         std::to_string(static_cast<int>(750 - (wrong.y + 0.5f) * pixel));
  auto run = Play(folder,
                  "wait 0.5\nscreenshot " + (out / "board_zoom0.png").string() + "\ntap " + at +
                      "\nwait 0.3\nscreenshot " + (out / "board_error_mark.png").string() +
                      "\nwheel 270 480 10\nwait 0.6\nscreenshot " + (out / "board_zoomed_in.png").string() + "\nquit\n",
                  {"--open", "fox"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto zoom0 = engine::ImageCodec::DecodeFile(out / "board_zoom0.png");
  auto marked = engine::ImageCodec::DecodeFile(out / "board_error_mark.png");
  auto zoomed = engine::ImageCodec::DecodeFile(out / "board_zoomed_in.png");
  ASSERT_TRUE(zoom0 && marked && zoomed);
  // The tap counts rows from the top and GetPixel32 from the bottom, hence 210 = 960 - 750. With
  // 10.8 pixels a cell, the cell at 0, 0 is tapped at y = 744 and read at row 215, the same line
  // of the screen.
  const int mx = static_cast<int>((wrong.x + 0.5f) * pixel), my = static_cast<int>(210 + (wrong.y + 0.5f) * pixel);
  const engine::Color32 before = zoom0->GetPixel32(mx, my), after = marked->GetPixel32(mx, my);
  EXPECT_FALSE(before.r == after.r && before.g == after.g && before.b == after.b) << "the error mark shows";
  EXPECT_FALSE(Stored(folder, "game_progress_fox")) << "an error mark paints nothing";
}

}  // namespace
