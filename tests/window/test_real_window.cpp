// Journeys in a real window (Xvfb), driven by xdotool as a player would:
// resizing re-lays the library, the wheel zooms about the pointer, Escape
// leaves the picture and saves, Ctrl+Q saves and quits, and the window
// comes back where it was left.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_run.h"
#include "app/picture_cells.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "window/real_window.h"

namespace {

using game_run::Stored;
using picture_cells::Cell;
using real_window::Display;
using real_window::Game;
using real_window::WaitFor;

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.ok()) GTEST_SKIP() << display_.why();
  }
  // The colour of a window pixel (from the top-left) in a screenshot.
  static engine::Color32 PixelAt(const std::filesystem::path& shot, int x, int y) {
    auto image = engine::ImageCodec::DecodeFile(shot);
    if (!image || x >= image->width() || y >= image->height()) return {};
    return image->GetPixel32(x, image->height() - 1 - y);
  }
  std::string Geometry(const std::string& window) const { return display_.Xdotool({"getwindowgeometry", window}); }

  // A script that shows the board is up by drawing it into a file.
  static std::string BoardUpScript(const tests::ScratchFolder& folder) {
    return "wait 1\nscreenshot " + (folder / "ready.png").string() + "\nwait 600\n";
  }
  // Clicks `cell` once the game running BoardUpScript has drawn its board.
  void ClickOnceTheBoardIsUp(Game& game, const picture_cells::Picture& picture, const Cell& cell) {
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.Output();
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(folder_ / "ready.png"); })) << game.Output();
    display_.Xdotool({"mousemove", "--window", window, std::to_string(picture_cells::BoardX(picture, cell)),
                      std::to_string(picture_cells::BoardY(picture, cell))});
    display_.Xdotool({"click", "1"});
  }

  Display display_;
  tests::ScratchFolder folder_;
};

TEST_F(RealWindow, ResizingTheLibraryChangesItsColumnsAndTheSizeIsRemembered) {
  {
    Game game(display_, folder_, {"--size", "540x960"});
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty()) << game.Output();
    // Resized only once the library is up: a size set while SDL still shows
    // the window can be put back by it on a loaded machine.
    ASSERT_TRUE(game.Says("Loading screen done")) << game.Output();
    display_.Xdotool({"windowsize", "--sync", window, "1280", "720"});
    EXPECT_TRUE(game.Says("Library laid out in 5 columns")) << game.Output();
    display_.Xdotool({"windowsize", "--sync", window, "540", "960"});
    EXPECT_TRUE(game.Says("Library laid out in 3 columns")) << game.Output();
    display_.Xdotool({"windowsize", "--sync", window, "1024", "768"});
    EXPECT_TRUE(game.Says("Library laid out in 4 columns")) << game.Output();
    display_.Xdotool({"windowmove", "--sync", window, "300", "200"});
    display_.Xdotool({"key", "ctrl+q"});
    ASSERT_EQ(game.Exit(), 0) << game.Output();
  }
  EXPECT_EQ(Stored(folder_, "window_width"), "1024");
  EXPECT_EQ(Stored(folder_, "window_height"), "768");
  EXPECT_EQ(Stored(folder_, "window_x"), "300");
  EXPECT_EQ(Stored(folder_, "window_y"), "200");

  // The next start opens at that size, where it was.
  Game again(display_, folder_, {});
  const std::string window = again.Window();
  ASSERT_FALSE(window.empty()) << again.Output();
  EXPECT_TRUE(WaitFor([&] { return Geometry(window).find("1024x768") != std::string::npos; }, 5)) << Geometry(window);
  EXPECT_NE(Geometry(window).find("300,200"), std::string::npos) << Geometry(window);
}

TEST_F(RealWindow, TheWheelZoomsAboutThePointer) {
  const picture_cells::Picture fox = picture_cells::Load("fox");
  ASSERT_GT(fox.side, 0);
  // A cell left of the middle, painted first: a painted cell keeps its
  // colour at every zoom, where the grey of an unpainted one fades.
  const Cell& target = fox.FirstOf(1);
  // A quarter cell in from its lower-left corner: clear of the lines
  // between cells, which grow with the zoom.
  const float cell = 540.f / fox.side;
  const int x = static_cast<int>((target.x + 0.3f) * cell);
  const int y = static_cast<int>(480 + 270 - (target.y + 0.3f) * cell);
  const auto before = folder_ / "before.png", after = folder_ / "after.png";
  Game game(display_, folder_, {"--size", "540x960", "--open", "fox"},
            "wait 1\ntap " + picture_cells::OnBoard(fox, target) + "\nwait 0.5\nscreenshot " + before.string() +
                "\nwait 6\nscreenshot " + after.string() + "\nwait 600\n");
  const std::string window = game.Window();
  ASSERT_FALSE(window.empty()) << game.Output();
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(before); })) << game.Output();
  display_.Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
  display_.Xdotool({"click", "--repeat", "4", "--delay", "50", "4"});  // button 4: the wheel away from the player
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(after); })) << game.Output();
  std::filesystem::copy_file(after, game_run::Screenshots() / "real_window_zoomed.png",
                             std::filesystem::copy_options::overwrite_existing);

  EXPECT_EQ(PixelAt(after, x, y), PixelAt(before, x, y)) << "the cell under the pointer stays under it";
  EXPECT_EQ(PixelAt(after, x, y), target.colour);
  // The view did zoom: most of the board shows something else.
  int changed = 0, looked = 0;
  for (int px = 20; px < 540; px += 50) {
    for (int py = 200; py < 800; py += 50, ++looked) changed += !(PixelAt(after, px, py) == PixelAt(before, px, py));
  }
  EXPECT_GT(changed, looked / 3);
  display_.Xdotool({"key", "ctrl+q"});
  EXPECT_EQ(game.Exit(), 0) << game.Output();
}

// A 3 x 500 strip loads 200 x 33333 pixels, past the largest texture a GPU
// takes (16384 here): the window's renderer draws it from a copy it can
// hold, so the frame shows the photo, and the picture is made.
TEST_F(RealWindow, ATallStripPastTheTextureLimitIsShownInTheFrameAndCreated) {
  engine::Texture strip(3, 500);
  strip.Fill({220, 40, 40, 255});
  const auto png = engine::ImageCodec::EncodePng(strip);
  const std::filesystem::path photo = folder_ / "strip.png", shot = folder_ / "framed.png";
  std::ofstream(photo, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  Game game(display_, folder_, {"--size", "540x960"},
            "wait 3\npress Accept\nwait 0.5\npress CreateTab\nwait 0.5\npress makeButton\nwait 0.5\npick " +
                photo.string() + "\nwait 0.5\nscreenshot " + shot.string() + "\npress setButton\nwait 1\nquit\n");
  ASSERT_EQ(game.Exit(60), 0) << game.Output();
  EXPECT_TRUE(game.Says("Created the picture c1", 0)) << game.Output();
  auto image = engine::ImageCodec::DecodeFile(shot);
  ASSERT_TRUE(image);
  std::filesystem::copy_file(shot, game_run::Screenshots() / "window_creator_tall_strip.png",
                             std::filesystem::copy_options::overwrite_existing);
  int red = 0;
  for (int y = 0; y < image->height(); y += 4) {
    for (int x = 0; x < image->width(); x += 4) {
      const engine::Color32 c = image->GetPixel32(x, y);
      red += c.r > 180 && c.g < 80 && c.b < 80;
    }
  }
  EXPECT_GT(red, 7000) << "the frame shows the photo:\n" << game.Output();
}

TEST_F(RealWindow, EscapeLeavesThePictureAndSavesItThenCtrlQSavesAndQuits) {
  const picture_cells::Picture fox = picture_cells::Load("fox");
  ASSERT_GT(fox.side, 0);
  const Cell& first = fox.FirstOf(1);
  Game game(display_, folder_, {"--size", "540x960", "--open", "fox"}, BoardUpScript(folder_));
  ASSERT_NO_FATAL_FAILURE(ClickOnceTheBoardIsUp(game, fox, first));
  display_.Xdotool({"key", "Escape"});
  // Left and saved while the game still runs.
  EXPECT_TRUE(WaitFor([&] { return Stored(folder_, "item_status_fox") == "painting"; })) << game.Output();
  const std::string progress = Stored(folder_, "game_progress_fox").value_or("");
  ASSERT_EQ(progress.size(), fox.cells.size());
  EXPECT_EQ(progress[first.index], '1');

  // The library is shown again: a second Escape there does nothing.
  display_.Xdotool({"key", "Escape"});
  EXPECT_FALSE(game.Exit(0.5)) << "Escape never quits";
  display_.Xdotool({"key", "ctrl+q"});
  ASSERT_EQ(game.Exit(), 0) << game.Output();
}

TEST_F(RealWindow, CtrlQOnTheBoardSavesThePictureLikeClosingTheWindow) {
  const picture_cells::Picture fox = picture_cells::Load("fox");
  ASSERT_GT(fox.side, 0);
  const Cell& first = fox.FirstOf(1);
  Game game(display_, folder_, {"--size", "540x960", "--open", "fox"}, BoardUpScript(folder_));
  ASSERT_NO_FATAL_FAILURE(ClickOnceTheBoardIsUp(game, fox, first));
  WaitFor([] { return false; }, 1.5);  // room for a loaded machine to take the click before the quit
  display_.Xdotool({"key", "ctrl+q"});
  ASSERT_EQ(game.Exit(), 0) << game.Output();
  const std::string progress = Stored(folder_, "game_progress_fox").value_or("");
  ASSERT_EQ(progress.size(), fox.cells.size()) << game.Output();
  EXPECT_EQ(progress[first.index], '1');
  EXPECT_EQ(Stored(folder_, "item_status_fox"), "painting");
}

// Typing reaches the search through SDL's text events, which flow only
// while the field has the typing; Backspace there erases instead of going back.
TEST_F(RealWindow, SlashOpensTheSearchWhereTypingFindsPicturesAndBackspaceErases) {
  Game game(display_, folder_, {"--size", "540x960"});
  const std::string window = game.Window();
  ASSERT_FALSE(window.empty()) << game.Output();
  ASSERT_TRUE(game.Says("Loading screen done")) << game.Output();
  display_.Xdotool({"mousemove", "--window", window, "270", "634"});  // the privacy panel's Accept
  display_.Xdotool({"click", "1"});
  WaitFor([] { return false; }, 0.5);
  display_.Xdotool({"key", "slash"});
  WaitFor([] { return false; }, 0.3);
  display_.Xdotool({"type", "--delay", "60", "Fox"});
  EXPECT_TRUE(game.Says("Search \"Fox\": ")) << game.Output();
  display_.Xdotool({"key", "BackSpace"});
  EXPECT_TRUE(game.Says("Search \"Fo\": ")) << game.Output();
  display_.Xdotool({"key", "ctrl+q"});
  ASSERT_EQ(game.Exit(), 0) << game.Output();
  EXPECT_EQ(game.Output().find("Search \"/"), std::string::npos) << "the slash that opened it is not typed";
}

// A challenge won with a minute's worth of pause in the middle: the game
// in the background costs the player nothing. Escape then closes the
// completion dialog first and leaves the finished challenge second, without
// asking.
TEST_F(RealWindow, AChallengeWonWithAPauseInTheMiddleThenEscapeClosesTheDialogFirst) {
  const picture_cells::Picture tractor = picture_cells::Load("tractor");
  ASSERT_GT(tractor.side, 0);
  const auto paused = game_run::Screenshots() / "window_challenge_after_pause.png";
  const auto won = game_run::Screenshots() / "window_challenge_won.png";
  std::string script = "wait 1\npress startChallengeBttn\nwait 2\npause\nwait 30\nresume\nwait 0.5\nscreenshot " +
                       paused.string() + "\n";
  for (const Cell& c : tractor.InPaintingOrder()) script += "tap " + picture_cells::OnBoard(tractor, c) + "\n";
  script += "wait 1.5\nscreenshot " + (folder_ / "won.png").string() + "\nwait 600\n";
  Game game(display_, folder_, {"--size", "540x960", "--open", "tractor"}, script);
  ASSERT_FALSE(game.Window().empty()) << game.Output();
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(folder_ / "won.png"); }, 150)) << game.Output();
  std::filesystem::copy_file(folder_ / "won.png", won, std::filesystem::copy_options::overwrite_existing);
  display_.Xdotool({"key", "Escape"});
  WaitFor([] { return false; }, 1);
  display_.Xdotool({"key", "Escape"});
  WaitFor([] { return false; }, 1);
  display_.Xdotool({"key", "ctrl+q"});
  ASSERT_EQ(game.Exit(), 0) << game.Output();
  EXPECT_EQ(game_run::StoredInt(folder_, "Challenge"), 1) << game.Output();
  EXPECT_EQ(game_run::StoredInt(folder_, "chalengeComplete_tractor"), 1);
  EXPECT_EQ(Stored(folder_, "item_status_tractor"), "complete");
}

TEST(NoDisplay, TheGameSaysSoInOneLineAndStops) {
  tests::ScratchFolder folder;
  const pid_t pid =
      real_window::Spawn({TESSERA_BINARY, "--offline", "--data-dir", (folder / "data").string()},
                         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, folder / "out.txt");
  const auto code = real_window::WaitExit(pid, 20);
  if (!code) real_window::Stop(pid);
  ASSERT_TRUE(code) << "still running without a display";
  EXPECT_NE(*code, 0);
  const std::string output = real_window::ReadAll(folder / "out.txt");
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

}  // namespace
