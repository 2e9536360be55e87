/*
 * Checks Theora decoding by itself and then playback through a component. The clip tests decode
 * asset files frame by frame, rewind them, and offer damaged bytes that must be refused with a
 * reason. The player tests run a headless engine on a virtual clock and compare the frame shown
 * with the time played, so their results don't depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/images/texture.h"
#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/video/theora_clip.h"
#include "platform/video/video_player.h"
#include "support/data_scratch_folder.h"

namespace engine {
namespace {

std::string ClipPath(int k) { return Assets::Path("video/loading_" + std::to_string(k) + ".ogv").string(); }

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// How far a pixel is from grey: the clips turn grey cells into colour.
int Chroma(Color32 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Samples one pixel in sixteen: a 480 by 480 frame gives 120 * 120 = 14400 samples. The limits of
// 5 and 300 used below count samples, not pixels of the whole frame.
int ColouredPixels(const Texture& frame) {
  int coloured = 0;
  for (int y = 0; y < frame.height(); y += 4)
    for (int x = 0; x < frame.width(); x += 4) coloured += Chroma(frame.GetPixel32(x, y)) > 40;
  return coloured;
}

TEST(TheoraClip, TheLoadingClipsAreTwoSecondsOfSquareFramesAt24PerSecond) {
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    std::string error;
    auto clip = TheoraClip::Load(ClipPath(k), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->width(), 480);
    EXPECT_EQ(clip->height(), 480);
    EXPECT_DOUBLE_EQ(clip->frameRate(), 24);
    EXPECT_EQ(clip->frameCount(), 48);
    EXPECT_DOUBLE_EQ(clip->length(), 2);
    // Grey at the start, painted by the end; white paper at the corner throughout.
    Texture first, last;
    ASSERT_TRUE(clip->DecodeNext(first));
    // The flag is true only when the next frame is the last, index 47 of 48. The loop ends with a
    // call that returns false, and that call must leave the pixels of frame 47 in `last`.
    while (clip->DecodeNext(last, clip->nextFrame() == clip->frameCount() - 1)) {
    }
    EXPECT_LT(ColouredPixels(first), 5);
    EXPECT_GT(ColouredPixels(last), 300);
    EXPECT_GT(last.GetPixel32(2, 2).r, 245);
    // After a full pass the first frame must decode to the same bytes again, so nothing of the
    // later frames may linger in the decoder.
    clip->Rewind();
    Texture again;
    ASSERT_TRUE(clip->DecodeNext(again));
    EXPECT_EQ(std::vector<uint8_t>(again.TopDownRgba(), again.TopDownRgba() + again.ByteSize()),
              std::vector<uint8_t>(first.TopDownRgba(), first.TopDownRgba() + first.ByteSize()));
  }
}

TEST(TheoraClip, BytesThatAreNotAWholeTheoraClipAreRefusedWithAReason) {
  const std::vector<uint8_t> clip = Bytes(ClipPath(0));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The cut cases are taken from a clip that loads, so the missing bytes are the reason for
  // refusal. Losing a single byte at the end is enough.
  const Case cases[] = {
      {"empty", {}},
      {"html", {'<', 'h', 't', 'm', 'l', '>'}},
      {"headers only", {clip.begin(), clip.begin() + 200}},
      {"half", {clip.begin(), clip.begin() + clip.size() / 2}},
      {"all but the last byte", {clip.begin(), clip.end() - 1}},
      {"an Ogg Vorbis sound", Bytes(Assets::Path("sounds/win.ogg").string())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so a message left by the case before can't satisfy the check.
    std::string error;
    EXPECT_FALSE(TheoraClip::Open(c.bytes, error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(TheoraClip::Load("/nonexistent/loading.ogv", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// The frame shown depends on the time played, not on the number of frames run.
TEST(VideoPlayer, PlaysAtTheClipsOwnRateWhateverTheGamesFrameRate) {
  for (double frameSeconds : {1.0 / 60, 1.0 / 20, 1.0 / 144}) {
    SCOPED_TRACE(frameSeconds);
    Engine eng{EngineOptions{.headless = true, .virtualClock = true, .frameSeconds = frameSeconds}};
    auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
    player->SetClip({ClipPath(1)});
    bool ended = false;
    player->loopPointReached = [&] { ended = true; };
    player->Play();
    // The first frame counts as shown as soon as Play returns, before the engine has run.
    EXPECT_EQ(player->frame(), 0);
    // Rounded, because 1 / frameSeconds may fall just below a whole number and a plain cast would
    // then lose a frame.
    const int framesPerSecond = static_cast<int>(std::lround(1 / frameSeconds));
    eng.RunFrames(framesPerSecond);  // one second
    EXPECT_NEAR(player->frame(), 24, 1);
    EXPECT_TRUE(player->isPlaying());
    // The extra frame carries the clock past the end: at 60 a second, 60 + 61 = 121 frames make
    // 2.017 seconds of a two-second clip.
    eng.RunFrames(framesPerSecond + 1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(player->isPlaying());
  }
}

TEST(VideoPlayer, AClipThatCannotBeOpenedReportsWhyAndPlaysNothing) {
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
  player->SetClip({"/nonexistent/clip.ogv"});
  std::string reason;
  // Set before Play, since the failure is reported during that call: the reason is checked before
  // a frame has run.
  player->errorReceived = [&](const std::string& why) { reason = why; };
  player->Play();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NE(reason.find("clip.ogv"), std::string::npos);
  eng.RunFrames(5);
  EXPECT_EQ(player->frame(), -1);
}

}  // namespace
}  // namespace engine
