/*
 * Checks small visual components frame by frame: a scrolling tiled pattern, a turning mark, a
 * button that appears late and a mesh painted in one colour. The fixture supplies a headless
 * engine and a canvas; the tests hang a component on a child object, run a known number of frames
 * and read the result from the object. The tiling tests skip the frames and ask the image for its
 * mesh directly, checking the geometry and texture coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/mesh_graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tiled_image.h"
#include "platform/ui/ui_builder.h"
#include "services/back_move_subs.h"
#include "services/example_class.h"
#include "services/sub_delay_sc.h"
#include "services/sub_rotation.h"

using namespace engine;

namespace {

// The decorations on the virtual clock: every frame is exactly 1/60 s.
class Decorations : public ::testing::Test {
 protected:
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  // Must follow the engine in this list, since members are built in order and the canvas is
  // created in its scene.
  GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
};

TEST_F(Decorations, ThePatternScrollsATenthOfATileASecondEachWay) {
  GameObject* pattern = UiBuilder::Child(canvas, "Pattern", UiLayout::Stretch())->gameObject();
  auto* image = pattern->AddComponent<TiledImage>();
  pattern->AddComponent<BackMoveSubs>();
  eng.RunFrames(60);
  // The expected value uses the engine's own clock, so it holds whatever time the first frame
  // counts from.
  const double t = Time::time();
  EXPECT_NEAR(image->uvOffset().x, 0.1 * t, 1e-5);
  EXPECT_NEAR(image->uvOffset().y, 0.1 * t, 1e-5);
  // 900 frames make 15 seconds: 0.1 * 15 = 1.5 tiles, kept as 0.5.
  eng.RunFrames(14 * 60);  // past a whole tile: only the fraction is kept, and it goes on smoothly
  EXPECT_NEAR(image->uvOffset().x, 0.1 * Time::time() - 1, 1e-4);
}

TEST_F(Decorations, OtherScrollSpeedsMoveEachAxisByItsOwn) {
  GameObject* pattern = UiBuilder::Child(canvas, "Pattern", UiLayout::Stretch())->gameObject();
  auto* image = pattern->AddComponent<TiledImage>();
  auto* scroll = pattern->AddComponent<BackMoveSubs>();
  scroll->scrollX = 0.25f;
  scroll->scrillY = 0;
  eng.RunFrames(120);
  // Two seconds at 0.25 give 0.5; subtracting the floor keeps the check right past a whole tile.
  EXPECT_NEAR(image->uvOffset().x, 0.25 * Time::time() - std::floor(0.25 * Time::time()), 1e-5);
  EXPECT_FLOAT_EQ(image->uvOffset().y, 0);
}

TEST_F(Decorations, TheTiledMeshCoversTheRectExactlyWithItsTilesShifted) {
  GameObject* pattern = UiBuilder::Child(canvas, "Pattern", UiLayout::Centered({500, 300}))->gameObject();
  auto* image = pattern->AddComponent<TiledImage>();
  image->SetTileSize(200);
  // Across, 500 units hold 2.5 tiles of 200. Starting a quarter tile in, the pieces are 150, 200
  // and 150 wide.
  image->SetUvOffset({0.25f, 0.5f});
  const UiMesh& mesh = image->Mesh({0, 0, 500, 300}, 1);
  float area = 0;
  // Four vertices in a row make one piece, and the box around them is its area. A gap between
  // pieces would make the sum too small, an overlap too large.
  for (size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
    Rect box;
    float minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int k = 0; k < 4; ++k) {
      const auto& v = mesh.vertices[q + k].position;
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    (void)box;
    area += (maxX - minX) * (maxY - minY);
    EXPECT_GE(minX, 0);
    EXPECT_LE(maxX, 500);
  }
  // A float near 150000 moves in steps of about 0.016, so this tolerance in fact asks for the
  // exact sum.
  EXPECT_NEAR(area, 500 * 300, 1e-2);
  // The first tile starts a quarter tile to the left: its piece begins at u = 0.25.
  EXPECT_NEAR(mesh.vertices[0].uv.x, 0.25f, 1e-5);
}

TEST_F(Decorations, TheMarkTurnsOneDegreeEveryFrameWhateverTheFrameTime) {
  GameObject* mark = UiBuilder::Child(canvas, "Mark", UiLayout::Centered({100, 100}))->gameObject();
  mark->AddComponent<SubRotation>();
  eng.RunFrames(30);
  EXPECT_NEAR(mark->transform().localRotation, 30, 1e-3);  // counter-clockwise, about the axis out of the screen
  // 390 degrees in all must read as 30, so the angle has to be brought back within one turn.
  eng.RunFrames(360);
  EXPECT_NEAR(mark->transform().localRotation, 30, 1e-2);  // a whole turn later, the same place
}

TEST_F(Decorations, TheBackButtonAppearsFiveSecondsAfterTheScreenStarts) {
  GameObject* screen = UiBuilder::Child(canvas, "Screen", UiLayout::Stretch())->gameObject();
  GameObject* back = UiBuilder::Child(screen, "Back", UiLayout::Centered({100, 100}))->gameObject();
  // The button is assigned before the first frame, and that frame must hide it.
  screen->AddComponent<SubDelaySc>()->backBttn = back;
  eng.RunFrame();
  EXPECT_FALSE(back->activeSelf());
  eng.RunFrames(4 * 60 + 55);  // 4.93 s in
  EXPECT_FALSE(back->activeSelf());
  // 306 frames in all, or 5.1 seconds.
  eng.RunFrames(10);
  EXPECT_TRUE(back->activeSelf());
}

TEST_F(Decorations, AMeshIsPaintedInOneColourOnTheCanvasAndInTheWorld) {
  const Color violet = Color::Hex(0x7C5CFF);
  // Builds a new mesh on each call, so painting the canvas copy can't colour the world copy as
  // well. The three corners start in different colours, none of them violet, so the check shows
  // that each was repainted.
  auto mesh = [] {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
    m->SetColors(std::vector<Color>{Color::Hex(0xFF0000), Color::Hex(0x00FF00), Color::Hex(0x0000FF)});
    m->SetTriangles({0, 1, 2});
    return m;
  };
  GameObject* mark = UiBuilder::Child(canvas, "Mark", UiLayout::Centered({100, 100}))->gameObject();
  auto* graphic = mark->AddComponent<MeshGraphic>();
  graphic->SetMesh(mesh());
  // The same component has to find a MeshGraphic here and a MeshRenderer below, and paint
  // whichever its object has.
  mark->AddComponent<ExampleClass>()->myColor = violet;
  GameObject* world = GameObject::Create("WorldMesh");
  world->AddComponent<MeshRenderer>()->mesh = mesh();
  world->AddComponent<ExampleClass>()->myColor = violet;
  eng.RunFrame();
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(graphic->mesh()->color32At(v), Color32::From(violet));
    EXPECT_EQ(world->GetComponent<MeshRenderer>()->mesh->color32At(v), Color32::From(violet));
  }
  // And the canvas draws it so, turned with its object.
  mark->transform().localRotation = 90;
  // The top corner (0, 0.5) scales to (0, 50) in the 100-unit rect, and a quarter turn
  // counter-clockwise takes it to (-50, 0).
  const UiMesh& drawn = graphic->Mesh({-50, -50, 100, 100}, 1);
  ASSERT_EQ(drawn.vertices.size(), 3u);
  EXPECT_NEAR(drawn.vertices[2].position.x, -50, 1e-3);  // the top corner turned to the left
  EXPECT_NEAR(drawn.vertices[2].position.y, 0, 1e-3);
}

}  // namespace

namespace {

// The renderer refuses a whole mesh for one coordinate past 0..1, so no
// offset or size may round a corner outside.
TEST_F(Decorations, NoTileCornerFallsOutsideTheTexture) {
  GameObject* pattern = UiBuilder::Child(canvas, "Pattern", UiLayout::Stretch())->gameObject();
  auto* image = pattern->AddComponent<TiledImage>();
  image->SetTileSize(256);
  // The offsets run to about 6.8 tiles across and 4.5 up, so whole tiles are crossed many times,
  // while the odd size steps put the cut edges at ever new fractions.
  for (int step = 0; step < 500; ++step) {
    image->SetUvOffset({step * 0.0137f, step * 0.0091f});
    const UiMesh& mesh = image->Mesh({-540, -960, 1080 + step * 0.37f, 1920 + step * 0.11f}, 0.5f);
    for (const auto& v : mesh.vertices) {
      // No tolerance here, and an assertion rather than an expectation: the first corner outside
      // ends the test instead of flooding the log.
      ASSERT_GE(v.uv.x, 0);
      ASSERT_LE(v.uv.x, 1);
      ASSERT_GE(v.uv.y, 0);
      ASSERT_LE(v.uv.y, 1);
    }
  }
}

}  // namespace
