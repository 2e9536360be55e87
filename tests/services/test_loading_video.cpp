/*
 * Checks how the loading screen picks its clip from a small web document and how it ends. The
 * choice is tested first as a plain function from text and list size to an index, then through the
 * component against a loopback server whose status and body the tests set. The last group builds
 * the whole screen with player, image and still, and runs it on the virtual clock until the clip
 * ends, is skipped or fails to open.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "platform/video/video_player.h"
#include "platform/web/network.h"
#include "services/load_state_video.h"
#include "services/loading_intro.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "support/loopback_server.h"
#include "support/work_wait.h"

using namespace engine;

namespace {

VideoClip Clip(int k) { return {Assets::Path("video/loading_" + std::to_string(k) + ".ogv")}; }

TEST(LoadingDocument, TheNumberPicksAClipOnlyWhenItIsAWholeNumberInTheList) {
  struct Case {
    const char* document;
    size_t clips;
    int chosen;
  };
  // Two kinds of bad input differ: a missing, non-numeric or fractional number counts as 0, while
  // an unreadable document or a number outside the list gives -1, which means no choice. The
  // largest 64-bit value is there because it would turn into a small or negative number if it were
  // cut down.
  const Case cases[] = {
      {R"({"number": 2})", 3, 2},
      {R"({"number": 2})", 2, -1},  // outside the list: the clip stays
      {R"({})", 3, 0},              // missing counts as 0: the first clip
      {R"({"number": 0})", 3, 0},
      {R"({"number": 1, "other": [1, 2]})", 3, 1},
      {R"({"number": 2.0})", 3, 2},
      {R"({"number": "2"})", 3, 0},  // not a number counts as 0
      {R"({"number": null})", 3, 0},
      {R"({"number": 1.5})", 3, 0},
      {R"({"number": -1})", 3, -1},
      {R"({"number": 99999999999999999999})", 3, -1},
      {R"({"number": 18446744073709551615})", 3, -1},
      {R"({"number": 1e308})", 3, -1},
      {"", 3, -1},
      {"not json", 3, -1},
      {R"([2])", 3, -1},
      {R"("number")", 3, -1},
      {R"({"number": 2)", 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(LoadStateVideo::ChosenClip(c.document, c.clips), c.chosen);
  }
  // The padding alone fills the limit, so the whole text is over it. The number 1 would be valid,
  // so only the size can cause the -1.
  const std::string large = R"({"number": 1, "pad": ")" + std::string(LoadStateVideo::kMaxDocumentBytes, 'x') + "\"}";
  EXPECT_EQ(LoadStateVideo::ChosenClip(large, 3), -1);
}

// The loading screen's component against a loopback web server: what the
// document says, and every way of failing.
class LoadStateVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.server().Get("/loading.json", [this](const httplib::Request&, httplib::Response& response) {
      // Status and body are read when the request arrives, so a test sets them before Run and
      // leaves them alone until it returns.
      response.status = status;
      response.set_content(body, "application/json");
    });
    ASSERT_TRUE(server.Start());
  }
  // The override outlives the fixture, so a test that ended early while offline would otherwise
  // pass that state on to the next one.
  void TearDown() override { Network::SetOverride(std::nullopt); }

  // Runs the component with `clips` clips; the clip the player ends with.
  std::string Run(size_t clips, const std::string& url) {
    GameObject* screen = GameObject::Create("LoadingScreen");
    auto* player = screen->AddComponent<VideoPlayer>();
    // Because the player starts with clip 0, "loading_0.ogv" as a result means either that 0 was
    // chosen or that nothing was changed.
    player->SetClip(Clip(0));  // as the scene sets it
    auto* chooser = screen->AddComponent<LoadStateVideo>();
    chooser->OriginalJsonSite = url;
    for (size_t k = 0; k < clips; ++k) chooser->videoClip.push_back(Clip(static_cast<int>(k)));
    chooser->videoPlayer = player;
    // Settled must become true after failures too, or the wait itself fails the test.
    EXPECT_TRUE(tests::WaitForWork(eng, [&] { return chooser->settled(); }));
    const std::string chosen = player->clip().file.filename().string();
    // Run is called several times in one test, so the old screen is destroyed and a frame run
    // before the next one is built.
    GameObject::Destroy(screen);
    eng.RunFrame();
    return chosen;
  }
  std::string Run(size_t clips) { return Run(clips, server.Url("/loading.json")); }

  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  tests::LoopbackServer server;
  int status = 200;
  std::string body;
};

TEST_F(LoadStateVideoTest, TheDocumentsNumberChoosesTheClip) {
  body = R"({"number": 2})";
  EXPECT_EQ(Run(3), "loading_2.ogv");
  // Two clips have the indices 0 and 1, so 2 is refused.
  EXPECT_EQ(Run(2), "loading_0.ogv");
  body = R"({"number": 1})";
  EXPECT_EQ(Run(3), "loading_1.ogv");
  body = "{}";
  EXPECT_EQ(Run(3), "loading_0.ogv");
}

TEST_F(LoadStateVideoTest, EveryFailureLeavesTheFirstClipAndShowsNothing) {
  // A valid choice of clip 2, so a failure that was overlooked would show up as "loading_2.ogv".
  body = R"({"number": 2})";
  Network::SetOverride(false);
  EXPECT_EQ(Run(3), "loading_0.ogv");
  // Back online, so the next failure comes from the closed port and not from the override.
  Network::SetOverride(std::nullopt);
  EXPECT_EQ(Run(3, "http://127.0.0.1:" + std::to_string(tests::LoopbackServer::ClosedPort()) + "/loading.json"),
            "loading_0.ogv");
  status = 500;
  EXPECT_EQ(Run(3), "loading_0.ogv");
  status = 200;
  // 4294967298 is 2 to the power of 32 plus 2: cut to 32 bits it would become a valid 2.
  const char* bodies[] = {
      "", "not json", "[2]", R"({"number": "2"})", R"({"number": -2})", R"({"number": 4294967298})"};
  for (const char* b : bodies) {
    SCOPED_TRACE(b);
    body = b;
    EXPECT_EQ(Run(3), "loading_0.ogv");
  }
  // Larger than the cap: refused as it arrives, never read.
  body = R"({"number": 2, "pad": ")" + std::string(LoadStateVideo::kMaxDocumentBytes, ' ') + "\"}";
  // The document would choose clip 2 if it were accepted.
  EXPECT_EQ(Run(3), "loading_0.ogv");
  EXPECT_EQ(Run(3, ""), "loading_0.ogv");  // no address set
}

TEST_F(LoadStateVideoTest, AClipChosenWhilePlayingGoesOnAtTheSameTime) {
  body = R"({"number": 2})";
  GameObject* screen = GameObject::Create("LoadingScreen");
  auto* player = screen->AddComponent<VideoPlayer>();
  player->SetClip(Clip(0));
  player->Play();
  eng.RunFrames(30);  // half a second in
  const double at = player->time();
  player->SetClip(Clip(2));
  EXPECT_TRUE(player->isPlaying());
  // Changing the clip keeps the time exactly, and the frame follows from it: half a second at 24 a
  // second is frame 12, rounded down.
  EXPECT_DOUBLE_EQ(player->time(), at);
  EXPECT_EQ(player->frame(), static_cast<int>(at * 24));
}

// The loading screen's behaviour: it ends with its clip, at once on a tap,
// and a clip that cannot play becomes a still for a moment.
class LoadingIntroTest : public ::testing::Test {
 protected:
  // Wires up the screen completely before a frame runs. It may be called again in one test: `root`
  // and `screen` then point to the newest screen, so check one build before making the next.
  LoadingIntro* Build(VideoClip clip) {
    GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
    root = UiBuilder::Child(canvas, "LoadingScreen", UiLayout::Stretch())->gameObject();
    screen = UiBuilder::AddImage(root, "Clip", UiLayout::Centered({680, 680}), Color::White());
    auto* player = root->AddComponent<VideoPlayer>();
    player->SetClip(std::move(clip));
    player->targetImage = screen;
    auto* intro = root->AddComponent<LoadingIntro>();
    intro->videoPlayer = player;
    intro->screen = screen;
    intro->still = Assets::LoadSprite("ui/app_icon.png");
    return intro;
  }

  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  tests::ScratchFolder folder;
  GameObject* root = nullptr;
  Image* screen = nullptr;
};

TEST_F(LoadingIntroTest, TheScreenEndsWithItsClip) {
  LoadingIntro* intro = Build(Clip(0));
  eng.RunFrames(60);
  EXPECT_TRUE(root->activeSelf());
  // Textures are compared by address, which works because loading the same path again gives the
  // same texture. A second in, the clip and not the still must be showing.
  EXPECT_NE(screen->texture(), Assets::LoadTexture("ui/app_icon.png").get());
  // 122 frames in all, about 2.03 seconds.
  eng.RunFrames(62);  // the clip is two seconds long
  EXPECT_TRUE(intro->finished());
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(LoadingIntroTest, ATapEndsItAtOnce) {
  LoadingIntro* intro = Build(Clip(1));
  eng.RunFrames(10);
  intro->Skip();
  // No frame runs in between, so Skip itself must hide the screen.
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(LoadingIntroTest, AMissingTruncatedOrForeignClipShowsTheStillWithOneLogLine) {
  std::ifstream in(Clip(0).file, std::ios::binary);
  // The extra brackets around the first iterator keep this from being read as a function
  // declaration.
  const std::string clip((std::istreambuf_iterator<char>(in)), {});
  const auto truncated = folder / "truncated.ogv", foreign = folder / "foreign.ogv";
  std::ofstream(truncated, std::ios::binary) << clip.substr(0, clip.size() / 2);
  std::ofstream(foreign, std::ios::binary) << "<html>not a clip</html>";
  // Four ways to fail: no file, half a clip, text, and a valid Ogg file that holds sound instead
  // of video. The two written files are complete by now, as their temporary streams closed with
  // their statements.
  for (const auto& file : {folder / "missing.ogv", truncated, foreign, Assets::Path("sounds/win.ogg")}) {
    SCOPED_TRACE(file.string());
    tests::LogCapture log;
    LoadingIntro* intro = Build({file});
    // One frame is enough for the failure to be noticed, logged and replaced by the still, with
    // the screen still up.
    eng.RunFrame();
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_EQ(screen->texture(), Assets::LoadTexture("ui/app_icon.png").get());
    EXPECT_TRUE(root->activeSelf());
    // With the frame above this makes 62, just over a second: the still must have ended the screen
    // by then, though no clip ever reached its end.
    eng.RunFrames(61);
    EXPECT_TRUE(intro->finished());
    EXPECT_FALSE(root->activeSelf());
  }
}

}  // namespace
