// The game binary's start: the reminders it schedules, and the loading screen
// with its clip, chosen by the demo store's loading document.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/game_run.h"
#include "platform/core/json.h"
#include "platform/images/image_codec.h"
#include "store/demo_store.h"

namespace {

namespace fs = std::filesystem;
using game_run::Play;

// A deployment with no catalogue and the loading document at `loading`.
std::vector<std::string> LoadingConfig(const fs::path& folder, const std::string& loading) {
  const auto path = folder / "loading_config.json";
  // The address goes into the JSON text unescaped, so it must hold no quote or backslash. The
  // catalogue address points at a loopback port where nothing is expected to listen.
  std::ofstream(path) << R"({"jsonUrl": "http://127.0.0.1:9/catalogue.json", "OriginalJsonSite": ")" << loading
                      << "\"}";
  // The order matters: a test below takes element 1, the path, to start the game with the same
  // configuration but without the intro option.
  return {"--config", path.string(), "--intro"};
}

// The spread between the strongest and weakest channel is 0 for any grey; a colour of 200, 120, 90
// gives 110 and counts as coloured below.
int Chroma(engine::Color32 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Coloured pixels in the middle of the 540 x 960 window, where the clip plays.
int ColouredInTheCard(const fs::path& screenshot) {
  auto shot = engine::ImageCodec::DecodeFile(screenshot);
  if (!shot) return -1;
  int coloured = 0;
  // Every third pixel is read both ways, 94 rows of 80, so the result is a count out of 7520
  // samples and not of all pixels in the area.
  for (int y = 300; y < 580; y += 3)
    for (int x = 150; x < 390; x += 3) coloured += Chroma(shot->GetPixel32(x, shot->height() - 1 - y)) > 60;
  return coloured;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StartBinary, TheFirstStartLeavesNineRemindersInTheFileAndTheSecondAddsNone) {
  tests::ScratchFolder folder;
  ASSERT_EQ(Play(folder, "frames 3\n").exitCode, 0);
  const auto file = folder / "data" / "notifications.json";
  const engine::Json first = engine::Json::parse(Read(file));
  ASSERT_EQ(first.at("notifications").size(), 9u);
  EXPECT_EQ(game_run::StoredInt(folder, "FirstOp"), 1);
  EXPECT_EQ(game_run::StoredInt(folder, "Off"), 9);
  ASSERT_EQ(Play(folder, "frames 3\n").exitCode, 0);
  // The second start uses the same folder, and comparing the parsed documents shows that no
  // reminder was added, dropped or altered.
  EXPECT_EQ(engine::Json::parse(Read(file)), first);
}

class LoadingScreenBinary : public ::testing::Test {
 protected:
  // Port 0 asks the system for a free port, so the store's addresses are known only after this
  // call.
  void SetUp() override { ASSERT_TRUE(store.Start(0)); }
  tests::ScratchFolder folder;
  tessera::store::DemoStore store{fs::path(TESSERA_SOURCE_DIR) / "assets" / "store", "key"};
};

TEST_F(LoadingScreenBinary, MidClipTheScreenShowsAClearFrameOfTheClipTheDocumentChose) {
  // The document is set before the game starts, because it decides which clip that start plays.
  store.SetLoadingDocument(R"({"number": 2})");
  const auto early = game_run::Screenshots() / "loading_screen_start.png";
  const auto mid = game_run::Screenshots() / "loading_screen_mid_clip.png";
  auto run =
      Play(folder,
           "wait 0.1\nscreenshot " + early.string() + "\nwait 1.0\nscreenshot " + mid.string() + "\nwait 1.5\nquit\n",
           LoadingConfig(folder.path(), store.LoadingUrl()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The text stops after the point, so any duration from 2.0 up to just under 3 seconds matches;
  // the script waits 2.6 seconds in all to get past the end.
  EXPECT_NE(run.output.find("Loading screen done after 2."), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("(loading_2.ogv)"), std::string::npos) << run.output;
  // Grey cells at first, painted ones by the middle: the clip plays, sharp enough to count colours.
  EXPECT_LT(ColouredInTheCard(early), 20);
  // 300 is about 4 percent of the 7520 samples.
  EXPECT_GT(ColouredInTheCard(mid), 300);
}

TEST_F(LoadingScreenBinary, ATapEndsItAtOnceAndTheLibraryIsAsWithoutIt) {
  const auto tapped = folder / "tapped.png", plain = folder / "plain.png";
  auto run = Play(folder, "wait 0.5\ntap 270 480\nframes 1\nscreenshot " + tapped.string() + "\nquit\n",
                  LoadingConfig(folder.path(), store.LoadingUrl()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Loading screen done after 0.5"), std::string::npos) << run.output;
  // A fresh folder makes this a first start too, so stored state from the tapped run cannot cause
  // a difference.
  tests::ScratchFolder other;
  auto without = Play(other, "wait 0.5\nframes 2\nscreenshot " + plain.string() + "\nquit\n",
                      {"--config", LoadingConfig(folder.path(), store.LoadingUrl())[1]});
  ASSERT_EQ(without.exitCode, 0) << without.output;
  EXPECT_EQ(without.output.find("Loading screen"), std::string::npos) << without.output;
  // The image files are compared byte for byte, so both scripts must reach their screenshot at the
  // same moment of the library. A change to the waits or frames in one script needs a matching
  // change in the other.
  EXPECT_EQ(Read(tapped), Read(plain));
}

TEST_F(LoadingScreenBinary, WithoutTheDocumentTheFirstClipPlays) {
  // The first address has nothing to answer it; the second reaches the running store at a path
  // that holds no loading document.
  for (const std::string& address : {std::string("http://127.0.0.1:9/loading.json"), store.BaseUrl() + "/nothing"}) {
    SCOPED_TRACE(address);
    auto run = Play(folder, "wait 2.5\nquit\n", LoadingConfig(folder.path(), address));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("(loading_0.ogv)"), std::string::npos) << run.output;
  }
  // Here the document arrives, but its number is a string; the game must fall back to clip 0 and
  // not read it as 2.
  store.SetLoadingDocument(R"({"number": "2"})");
  auto run = Play(folder, "wait 2.5\nquit\n", LoadingConfig(folder.path(), store.LoadingUrl()));
  EXPECT_NE(run.output.find("(loading_0.ogv)"), std::string::npos) << run.output;
}

}  // namespace
