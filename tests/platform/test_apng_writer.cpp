/*
 * Builds small animations with ApngWriter and reads them back, through the test reader for the
 * frames and through ImageCodec for the still picture. Frames go in with AddFrame, the first one
 * fixes the size, and Finish gives the file's bytes.
 */
#include <gtest/gtest.h>

#include "platform/images/apng_writer.h"
#include "platform/images/image_codec.h"
#include "support/apng_reader.h"

namespace {

using engine::ApngWriter;
using engine::Color32;
using engine::Texture;

Texture Filled(int w, int h, Color32 c) {
  Texture t(w, h);
  t.Fill(c);
  return t;
}

TEST(ApngWriter, FramesReadBackInOrderWithTheirDelaysAndSize) {
  const Color32 colours[] = {{255, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 255, 128}};
  ApngWriter writer;
  for (int f = 0; f < 3; ++f) {
    Texture frame = Filled(5, 3, colours[f]);
    frame.SetPixel32(f, 0, {1, 2, 3, 255});  // a pixel that moves, bottom row
    ASSERT_TRUE(writer.AddFrame(frame, 100 * (f + 1)));
  }
  const tests::ApngFilm film = tests::ReadApng(writer.Finish());
  ASSERT_EQ(film.problem, "");
  EXPECT_EQ(film.width, 5);
  EXPECT_EQ(film.height, 3);
  EXPECT_EQ(film.declaredFrames, 3);
  ASSERT_EQ(film.frames.size(), 3u);
  EXPECT_EQ(film.delaysMs, (std::vector<int>{100, 200, 300}));
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    // The moving pixel only visits x 0 to 2 in row 0, so (4, 2) still has the fill colour. The
    // third colour has alpha 128, which must survive as well.
    EXPECT_EQ(film.frames[f].GetPixel32(4, 2), colours[f]);
    EXPECT_EQ(film.frames[f].GetPixel32(f, 0), (Color32{1, 2, 3, 255}));
  }
}

TEST(ApngWriter, AViewerWithoutAnimationShowsTheFirstFrame) {
  ApngWriter writer;
  ASSERT_TRUE(writer.AddFrame(Filled(2, 2, {10, 20, 30, 255}), 50));
  ASSERT_TRUE(writer.AddFrame(Filled(2, 2, {200, 20, 30, 255}), 50));
  auto still = engine::ImageCodec::Decode(writer.Finish());
  ASSERT_TRUE(still);
  EXPECT_EQ(still->GetPixel32(1, 1), (Color32{10, 20, 30, 255}));
}

TEST(ApngWriter, RefusesAFrameOfAnotherSizeAndWritesNothingWithoutFrames) {
  ApngWriter writer;
  // Finishing without frames gives no bytes and leaves the writer usable for the frames below.
  EXPECT_TRUE(writer.Finish().empty());
  EXPECT_FALSE(writer.AddFrame(Texture(), 10));
  ASSERT_TRUE(writer.AddFrame(Filled(3, 3, {1, 1, 1, 255}), 10));
  // A refused frame leaves no trace: the count stays at 1 and the 3x3 film can still be finished.
  EXPECT_FALSE(writer.AddFrame(Filled(4, 3, {1, 1, 1, 255}), 10));
  EXPECT_EQ(writer.frameCount(), 1);
  EXPECT_EQ(tests::ReadApng(writer.Finish()).frames.size(), 1u);
}

}  // namespace
