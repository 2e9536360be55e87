/*
 * Draws one world-space label through a recorder and checks the quads, colour, atlas and bounds
 * that come out. The fixture places the label "12" in front of an orthographic camera; the tests
 * adjust camera or label, call Draw and read the first recorded call. The last test checks the
 * table of glyph sizes alone, without an engine.
 */
#include <gtest/gtest.h>

#include "platform/rendering/camera.h"
#include "platform/rendering/text_mesh.h"
#include "platform/ui/font.h"
#include "test_ui_harness.h"

namespace ui_test {
namespace {

// A camera showing 10 world units of a 960-pixel-tall window: 96 pixels a unit.
class TextMeshTest : public ::testing::Test {
 protected:
  TextMeshTest() {
    Screen::SetSize(540, 960);
    camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
    label_ = GameObject::Create("Cell")->AddComponent<TextMesh>();
    label_->SetText("12");
    label_->transform().localPosition = {1, 2, 0};
  }
  DrawRecorder::Call Draw() {
    // Old calls go first, so calls[0] belongs to this draw. When nothing is drawn the empty Call
    // returned has no vertices, which the tests for invisible labels rely on.
    recorder_.calls.clear();
    label_->Draw(recorder_, *camera_);
    return recorder_.calls.empty() ? DrawRecorder::Call{} : recorder_.calls[0];
  }

  // Built before the constructor body runs, so an engine exists when the objects are created.
  Engine eng_{EngineOptions{.headless = true, .virtualClock = true}};
  Camera* camera_ = nullptr;
  TextMesh* label_ = nullptr;
  DrawRecorder recorder_;
};

TEST_F(TextMeshTest, DrawsCentredOnItsObjectAtTheScreenSize) {
  const auto c = Draw();
  ASSERT_EQ(c.vertices.size(), 8u);  // two glyphs
  const Vec2 centre = camera_->WorldToScreenPoint({1, 2});
  EXPECT_NEAR(c.Bounds().center().x, centre.x, 2);
  EXPECT_NEAR(c.Bounds().center().y, centre.y, 4);
  // Half a unit of font at 96 pixels a unit is 48 pixels.
  EXPECT_EQ(c.texture, Font::Default()->Atlas(TextMesh::BucketFor(48)));
  const float height = c.Bounds().height;
  EXPECT_GT(height, 48 * 0.5f);  // digits are most of the em tall
  EXPECT_LT(height, 48);

  camera_->orthographicSize = 2.5f;  // zoomed in twice
  EXPECT_NEAR(Draw().Bounds().height, 2 * height, 3);
  label_->color = Color::Hex(0xFF0000);
  EXPECT_EQ(Draw().vertices[0].color, label_->color);
}

TEST_F(TextMeshTest, UnreadablySmallOrEmptyLabelsDrawNothing) {
  // The window now spans 400 units: 960 / 400 = 2.4.
  camera_->orthographicSize = 200;  // 2.4 pixels a unit: the label would be about one pixel tall
  EXPECT_TRUE(Draw().vertices.empty());
  camera_->orthographicSize = 5;
  label_->SetText("");
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(TextMeshTest, BoundsFollowTheLayoutOnceDrawn) {
  const Rect guess = label_->WorldBounds();
  EXPECT_TRUE(guess.Contains({1, 2}));
  Draw();
  const Rect laidOut = label_->WorldBounds();
  EXPECT_NEAR(laidOut.center().x, 1, 1e-3f);
  EXPECT_GT(laidOut.width, 0.4f);  // two digits of a 0.5-unit font
  EXPECT_LT(laidOut.width, guess.width * 1.01f);
}

TEST(TextMeshBuckets, ExactWhenSmallThenTenPercentSteps) {
  for (int px = 1; px <= 32; ++px) EXPECT_EQ(TextMesh::BucketFor(px), px);
  int previous = TextMesh::BucketFor(33);
  int distinct = 0;
  for (int px = 33; px <= 400; ++px) {
    const int b = TextMesh::BucketFor(px);
    EXPECT_GE(b, previous);
    EXPECT_NEAR(b, px, px * 0.06f);
    distinct += b != previous;
    previous = b;
  }
  // Steps of ten percent from 33 to 400 need about ln(12.1) / ln(1.1) = 26 changes.
  EXPECT_LT(distinct, 30);
}

}  // namespace
}  // namespace ui_test
