// Whole journeys through the library screen of the game binary: the first
// start without the store, pictures fetched from the demo store on loopback
// and shown again offline, opening a tile, painting and coming back, the
// works tab and the level congratulation. The screenshots are kept in
// build/screenshots for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_run.h"
#include "app/library_places.h"
#include "app/picture_cells.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "services/built_in_pictures.h"
#include "store/demo_store.h"
#include "support/data_scratch_folder.h"
#include "support/small_tmpfs.h"

namespace {

namespace fs = std::filesystem;
namespace at = library_places;
using game_run::ConfigFor;
using game_run::Play;
using game_run::Screenshots;
using game_run::Stored;
using game_run::StoredInt;

// Nothing listens on the discard port of loopback: the store is unreachable.
constexpr const char* kNoStore = "http://127.0.0.1:9/catalogue.json";

// Page 0 of a library without a catalogue: built-in indices 0-47, then 213-239.
std::vector<std::string> FirstPageNames() {
  std::vector<std::string> names;
  const auto pictures = tessera::BuiltInPictures::Load(fs::path(TESSERA_SOURCE_DIR) / "assets");
  for (const auto& p : pictures)
    if (p.index <= 47) names.push_back(p.name);
  for (const auto& p : pictures)
    if (p.index >= 213 && p.index <= 239) names.push_back(p.name);
  return names;
}

// The rect of the picture of tile `k` of the shown page, in window pixels
// from the top-left (the page is scrolled to its top).
struct TileRect {
  int left, top, side;
};
TileRect TileAt(int k) {
  const int column = k % 3, row = k / 3;
  const int cell = 180;  // 360 canvas units
  const int side = 162;  // 0.9 of the cell
  return {column * cell + (cell - side) / 2, at::kPagesTop + row * cell + (cell - side) / 2, side};
}
engine::Vec2 CentreOf(const TileRect& r) {
  return {static_cast<float>(r.left + r.side / 2), static_cast<float>(r.top + r.side / 2)};
}

// Where cell c of a picture shows inside its tile.
engine::Color32 CellInTile(const engine::Texture& shot, const TileRect& r, const picture_cells::Picture& p,
                           const picture_cells::Cell& c) {
  const float pixel = static_cast<float>(r.side) / p.side;
  const int x = r.left + static_cast<int>((c.x + 0.5f) * pixel);
  const int yFromTop = r.top + r.side - static_cast<int>((c.y + 0.5f) * pixel);
  return shot.GetPixel32(x, shot.height() - 1 - yFromTop);
}

int Saturation(engine::Color32 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

int Distance(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels of a region (window pixels from the top-left) for which `test` holds.
template <class Test>
int Count(const engine::Texture& shot, int left, int top, int width, int height, Test test) {
  int count = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) count += test(shot.GetPixel32(x, shot.height() - 1 - y)) ? 1 : 0;
  }
  return count;
}

std::optional<engine::Texture> Shot(const fs::path& path) { return engine::ImageCodec::DecodeFile(path); }

TEST(LibraryJourney, AFirstStartWithoutTheStoreShowsTheBuiltInPicturesAndCountsTheStart) {
  tests::ScratchFolder folder;
  const fs::path privacy = Screenshots() / "library_privacy_panel.png",
                 library = Screenshots() / "library_first_start.png";
  auto run = Play(folder,
                  "wait 1\nscreenshot " + privacy.string() + "\n" + at::AcceptPrivacy() + "wait 0.5\nscreenshot " +
                      library.string() + "\nquit\n",
                  ConfigFor(folder.path(), kNoStore));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(StoredInt(folder, "open"), 1) << "the next start fetches the second address";
  EXPECT_FALSE(Stored(folder, "library_items"));
  EXPECT_EQ(StoredInt(folder, "PoliceAccepted"), 1);
  EXPECT_NE(run.output.find("Error: GetDataFromServer"), std::string::npos) << run.output;

  auto shot = Shot(library);
  ASSERT_TRUE(shot);
  // The first nine tiles hold grey pictures, no "new" badges.
  for (int k = 0; k < 9; ++k) {
    const TileRect r = TileAt(k);
    const int drawn = Count(*shot, r.left, r.top, r.side, r.side, [](engine::Color32 c) { return c.r < 200; });
    EXPECT_GT(drawn, r.side * r.side / 20) << "tile " << k;
    const int pink =
        Count(*shot, r.left - 6, r.top - 6, 36, 36, [](engine::Color32 c) { return c.r > 200 && c.g < 140; });
    EXPECT_LT(pink, 20) << "tile " << k << " has no new badge";
  }
}

TEST(LibraryJourney, FetchedPicturesJoinThePageAndTheNextStartShowsThemFromTheCacheOffline) {
  const std::string key = "journey-key";
  tessera::store::DemoStore store(fs::path(TESSERA_SOURCE_DIR) / "assets" / "store", key);
  ASSERT_TRUE(store.Start(0));
  setenv("TESSERA_STORE_KEY", key.c_str(), 1);
  tests::ScratchFolder folder;
  const auto config = ConfigFor(folder.path(), store.CatalogueUrl());
  // The clock is virtual, so a long wait is quick and lets the loopback downloads land.
  auto first = Play(folder, at::AcceptPrivacy() + "wait 300\nquit\n", config);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(Stored(folder, "library_items").value_or("").find("llama"), std::string::npos) << first.output;
  EXPECT_TRUE(fs::exists(folder / "data" / "colorImage_llama.png")) << first.output;
  EXPECT_TRUE(fs::exists(folder / "data" / "grayImage_llama.png"));
  EXPECT_EQ(first.output.find(key), std::string::npos) << "the key is never logged";

  store.Stop();
  const fs::path downloaded = Screenshots() / "library_downloaded.png";
  auto second = Play(folder, "network off\nwait 1\nscreenshot " + downloaded.string() + "\nquit\n", config);
  unsetenv("TESSERA_STORE_KEY");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  auto shot = Shot(downloaded);
  ASSERT_TRUE(shot);
  // The catalogue's pictures come first on page 0, each with its "new" badge.
  for (int k = 0; k < 3; ++k) {
    const TileRect r = TileAt(k);
    const int pink =
        Count(*shot, r.left - 6, r.top - 6, 36, 36, [](engine::Color32 c) { return c.r > 200 && c.g < 140; });
    EXPECT_GT(pink, 60) << "tile " << k << " shows its new badge";
    const int drawn = Count(*shot, r.left, r.top, r.side, r.side, [](engine::Color32 c) { return c.r < 200; });
    EXPECT_GT(drawn, r.side * r.side / 20) << "tile " << k << " shows its cached picture";
  }
}

// Opens tile k, paints its first cell of number 1 (a colourful one), goes back.
class PaintedTile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto names = FirstPageNames();
    for (k_ = 0; k_ < 9 && k_ < static_cast<int>(names.size()); ++k_) {
      picture_ = picture_cells::Load(names[k_]);
      if (!picture_.cells.empty() && Saturation(picture_.FirstOf(1).colour) > 80) break;
    }
    ASSERT_LT(k_, 9) << "one of the first nine pictures starts with a bright colour";
    name_ = names[k_];
  }

  std::string OpenPaintAndComeBack(const fs::path& before, const fs::path& board, const fs::path& after) {
    return at::AcceptPrivacy() + "screenshot " + before.string() + "\n" + at::Tap(CentreOf(TileAt(k_))) +
           "wait 0.6\nscreenshot " + board.string() + "\ntap " + picture_cells::OnBoard(picture_, picture_.FirstOf(1)) +
           "\nwait 0.3\n" + at::Tap(at::kBoardBack) + "wait 0.6\nscreenshot " + after.string() + "\n";
  }

  tests::ScratchFolder folder_;
  picture_cells::Picture picture_;
  std::string name_;
  int k_ = 0;
};

TEST_F(PaintedTile, ATapOpensTheBoardAndBackTheTileShowsThePainting) {
  const fs::path before = folder_ / "before.png", board = Screenshots() / "library_opened_board.png",
                 after = Screenshots() / "library_after_painting.png", works = Screenshots() / "library_works_tab.png";
  auto run = Play(folder_,
                  OpenPaintAndComeBack(before, board, after) + at::Tap(at::kWorksTab) + "wait 0.6\nscreenshot " +
                      works.string() + "\nquit\n",
                  ConfigFor(folder_.path(), kNoStore));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Stored(folder_, "item_status_" + name_).value_or(""), "painting") << run.output;
  EXPECT_EQ(Stored(folder_, "mywork_items").value_or(""), name_);
  EXPECT_TRUE(fs::exists(folder_ / "data" / (name_ + ".png")));

  auto boardShot = Shot(board);
  ASSERT_TRUE(boardShot);
  const engine::Color32 topBar = boardShot->GetPixel32(270, 960 - 10);
  EXPECT_EQ(topBar.r, 255) << "the board's white top bar replaced the violet header";

  auto beforeShot = Shot(before), afterShot = Shot(after);
  ASSERT_TRUE(beforeShot && afterShot);
  const picture_cells::Cell& painted = picture_.FirstOf(1);
  const engine::Color32 grey = CellInTile(*beforeShot, TileAt(k_), picture_, painted);
  const engine::Color32 now = CellInTile(*afterShot, TileAt(k_), picture_, painted);
  EXPECT_LT(Saturation(grey), 16) << "unpainted, the tile is grey";
  EXPECT_LT(Distance(now, painted.colour), 40) << "the tile shows the drawing with the painted cell";

  auto worksShot = Shot(works);
  ASSERT_TRUE(worksShot);
  const TileRect first{9, at::kWorksTop + 9, 162};
  EXPECT_LT(Distance(CellInTile(*worksShot, first, picture_, painted), painted.colour), 40) << "the works tab lists it";
}

// Root writes through permission bits, so the second run drops root when it has it.
TEST_F(PaintedTile, AReadOnlyDataFolderShowsTheProgressAndSaysOnceThatItCannotBeSaved) {
  const auto config = ConfigFor(folder_.path(), kNoStore);
  auto first =
      Play(folder_, OpenPaintAndComeBack(folder_ / "1.png", folder_ / "2.png", folder_ / "3.png") + "quit\n", config);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const fs::path data = folder_ / "data", prefs = data / "prefs.sqlite";
  auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string stored = bytes(prefs);
  tests::MakeReadOnly(data, folder_.path());
  const fs::path shots = folder_ / "shots";  // the one place the second run may write
  fs::create_directories(shots);
  fs::permissions(shots, fs::perms::all);

  auto second = game_run::PlayWithoutRoot(folder_,
                                          "wait 1.5\nscreenshot " + (shots / "library.png").string() + "\n" +
                                              at::Tap(at::kSettingsButton) + "wait 0.3\n" + at::Tap(at::kSoundSwitch) +
                                              "wait 0.3\nquit\n",
                                          config);
  tests::MakeWritable(data);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  auto count = [&](std::string_view part) {
    size_t n = 0;
    for (size_t at = second.output.find(part); at != std::string::npos; at = second.output.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("cannot be saved"), 1u) << second.output;
  EXPECT_EQ(count("could not"), 0u) << "no write is tried and refused line by line:\n" << second.output;
  EXPECT_EQ(bytes(prefs), stored) << "the preference file is left as it was";
  EXPECT_EQ(Stored(folder_, "item_status_" + name_).value_or(""), "painting");

  const fs::path kept = Screenshots() / "library_read_only_folder.png";
  fs::copy_file(shots / "library.png", kept, fs::copy_options::overwrite_existing);
  auto shot = Shot(kept);
  ASSERT_TRUE(shot);
  // No privacy question: the tile shows the painting of the first run.
  const picture_cells::Cell& painted = picture_.FirstOf(1);
  EXPECT_LT(Distance(CellInTile(*shot, TileAt(k_), picture_, painted), painted.colour), 40)
      << "the player's progress is shown";
  // The toast, a dark bar over the footer.
  const int dark = Count(*shot, 120, 840, 300, 30, [](engine::Color32 c) { return c.r < 90 && c.g < 90; });
  EXPECT_GT(dark, 300 * 30 / 2) << "the toast says so";
}

// The disk filled up after a clean exit: SQLite cannot make its index for
// the write-ahead log. The store is read as it is (no privacy question, the
// painting shown), the player is told once, and a new stroke on the board
// writes no drawing image the store does not hold.
TEST_F(PaintedTile, AFullDiskAtStartShowsTheProgressAndWritesNoImageTheStoreDoesNotHold) {
  const auto config = ConfigFor(folder_.path(), kNoStore);
  auto first =
      Play(folder_, OpenPaintAndComeBack(folder_ / "1.png", folder_ / "2.png", folder_ / "3.png") + "quit\n", config);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  tests::ScratchFolder full;
  tests::SmallTmpfs disk(full / "data", 512 * 1024);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  for (const auto& entry : fs::directory_iterator(folder_ / "data")) {
    fs::copy(entry.path(), full / "data" / entry.path().filename(), fs::copy_options::recursive);
  }
  auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const fs::path prefs = full / "data" / "prefs.sqlite", drawing = full / "data" / (name_ + ".png");
  const std::string storedPrefs = bytes(prefs), storedDrawing = bytes(drawing);
  ASSERT_FALSE(storedDrawing.empty());
  disk.FillLeaving(12 * 1024);  // room for a small image, none for SQLite's 32 KB index

  const fs::path library = full / "library.png";
  const picture_cells::Cell& other = picture_.FirstOf(2);
  auto second =
      Play(full,
           "wait 1.5\nscreenshot " + library.string() + "\n" + at::Tap(CentreOf(TileAt(k_))) + "wait 0.6\ntap " +
               picture_cells::OnBoard(picture_, other) + "\nwait 0.3\n" + at::Tap(at::kBoardBack) + "wait 0.6\nquit\n",
           config);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("can only be read"), std::string::npos) << second.output;
  EXPECT_EQ(bytes(prefs), storedPrefs) << "the preference file is left as it was";
  EXPECT_EQ(bytes(drawing), storedDrawing) << "the drawing image still shows the stored progress:\n" << second.output;
  size_t told = 0;
  for (size_t at = second.output.find("Told the player"); at != std::string::npos;
       at = second.output.find("Told the player", at + 1))
    ++told;
  EXPECT_EQ(told, 1u) << second.output;

  auto shot = Shot(library);
  ASSERT_TRUE(shot);
  fs::copy_file(library, Screenshots() / "library_full_disk.png", fs::copy_options::overwrite_existing);
  const picture_cells::Cell& painted = picture_.FirstOf(1);
  EXPECT_LT(Distance(CellInTile(*shot, TileAt(k_), picture_, painted), painted.colour), 40)
      << "no privacy question: the tile shows the painting of the first run";
}

TEST(LibraryJourney, FinishingAPictureRaisesTheLevelWithACongratulation) {
  tests::ScratchFolder folder;
  const auto names = FirstPageNames();
  // The smallest of the first nine pictures keeps the script short; its top
  // rows must stay clear of the tips under the board's top bar, which take taps.
  int k = 0;
  picture_cells::Picture smallest;
  auto clearOfTips = [](const picture_cells::Picture& p) {
    return std::all_of(p.cells.begin(), p.cells.end(),
                       [&](const auto& c) { return picture_cells::BoardY(p, c) > at::kBelowBoardTips; });
  };
  for (int i = 0; i < 9 && i < static_cast<int>(names.size()); ++i) {
    picture_cells::Picture p = picture_cells::Load(names[i]);
    if (p.cells.empty() || !clearOfTips(p)) continue;
    if (smallest.cells.empty() || p.cells.size() < smallest.cells.size()) {
      smallest = p;
      k = i;
    }
  }
  ASSERT_FALSE(smallest.cells.empty());
  std::string script = at::AcceptPrivacy() + at::Tap(CentreOf(TileAt(k))) + "wait 0.6\n";
  for (const auto& c : smallest.InPaintingOrder()) script += "tap " + picture_cells::OnBoard(smallest, c) + "\n";
  const fs::path congrats = Screenshots() / "library_level_congratulation.png";
  script += "wait 2\nscreenshot " + (Screenshots() / "library_completed.png").string() + "\n" +
            at::Tap(at::kDialogClose) + "wait 0.6\n" + at::Tap(at::kBoardBack) + "wait 1\nscreenshot " +
            congrats.string() + "\nquit\n";
  auto run = Play(folder, script, ConfigFor(folder.path(), kNoStore));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Stored(folder, "item_status_" + names[k]).value_or(""), "complete") << run.output;
  EXPECT_EQ(StoredInt(folder, "Level"), 1);

  auto shot = Shot(congrats);
  ASSERT_TRUE(shot);
  // The congratulation card with its medal covers the middle of the dimmed library.
  const engine::Color32 card = shot->GetPixel32(270 - 180, 960 - 480), edge = shot->GetPixel32(5, 480);
  EXPECT_GT(card.r, 240);
  EXPECT_LT(edge.r, 200);
}

}  // namespace
