/*
 * Draws small scenes and compares single pixels of the frame with positions and colours worked out
 * by hand. A RenderScene is filled with cameras, quads, sprites or overlays, and Frame() then
 * gives a texture, 200 x 100 by default, whose rows count from the bottom. What pixels cannot
 * show, such as culling, cached textures and draw calls, is read from lastFrameStats(), which
 * describes the latest frame only. The two overlay classes draw in window pixels and are
 * registered for as long as they live, so they have to exist when Frame() runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <span>

#include "platform/images/image_codec.h"
#include "platform/rendering/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/storage/data_folder.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "test_render_scene.h"

namespace engine {
namespace {

// World (x, y) as the default camera shows it: 10 pixels a unit, origin at pixel (100, 50).
Color32 WorldPixel(const Texture& frame, float x, float y) {
  // World (-1.5, -1.5) becomes pixel (85, 35). Nothing is clamped, so x has to stay from -10 to
  // below 10 and y from -5 to below 5.
  return frame.GetPixel32(static_cast<int>(100 + x * 10), static_cast<int>(50 + y * 10));
}

TEST(RenderDrawing, MeshLandsOnItsPixelsWithYGrowingUp) {
  RenderScene scene;
  scene.AddCamera(Color::White());
  MeshRenderer* red = scene.AddQuad({0, 0, 3, 2}, Color::Hex(0xFF0000));
  // The rectangle is local to its object, so this move puts it at world x 1 to 4 and y 1 to 3.
  red->transform().localPosition = {1, 1};
  scene.AddQuad({-4, -3, 3, 2}, Color::Hex(0x0000FF));

  const Texture frame = scene.Frame();
  ASSERT_EQ(frame.width(), 200);
  ASSERT_EQ(frame.height(), 100);
  EXPECT_EQ(frame.GetPixel32(125, 70), kRed32);  // world (2.5, 2): upper right
  EXPECT_EQ(frame.GetPixel32(75, 30), kBlue32);  // world (-2.5, -2): lower left
  EXPECT_EQ(frame.GetPixel32(125, 30), kWhite32);
  EXPECT_EQ(frame.GetPixel32(75, 70), kWhite32);
  // The red quad covers pixels 110..139 across and 60..79 up.
  EXPECT_EQ(frame.GetPixel32(110, 60), kRed32);
  EXPECT_EQ(frame.GetPixel32(139, 79), kRed32);
  // The nearest pixels outside: a pixel belongs to the quad when its centre lies inside, so column
  // 109 and row 80 stay white.
  EXPECT_EQ(frame.GetPixel32(109, 60), kWhite32);
  EXPECT_EQ(frame.GetPixel32(110, 80), kWhite32);
}

TEST(RenderDrawing, VertexColoursBlendAcrossATriangle) {
  RenderScene scene;
  scene.AddCamera();
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-5, -2}, {5, -2}, {5, 2}, {-5, 2}});
  // Both left corners are black and both right ones white, so the colour depends on x alone and
  // the diagonal between the two triangles does not show.
  mesh->SetColors({Color::Black(), Color::White(), Color::White(), Color::Black()});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  GameObject::Create("Ramp")->AddComponent<MeshRenderer>()->mesh = mesh;

  const Texture frame = scene.Frame();
  // The ramp spans columns 50 to 149. The centre of column 52 is 2.5% of the way, about 6 of 255,
  // and that of column 148 is 98.5%, about 251; the limits leave room for rounding.
  const Color32 left = frame.GetPixel32(52, 50), middle = frame.GetPixel32(100, 50), right = frame.GetPixel32(148, 50);
  EXPECT_LT(left.r, 20);
  EXPECT_GT(right.r, 235);
  EXPECT_NEAR(middle.r, 128, 12);
  EXPECT_EQ(middle.r, middle.g);
}

TEST(RenderDrawing, SortingOrderDecidesWhatIsOnTop) {
  struct Case {
    int redOrder, greenOrder;
    Color32 expected;
  };
  // Equal orders: the one switched on later (green) draws last.
  for (const Case& c : {Case{1, 0, kRed32}, Case{0, 1, kGreen32}, Case{2, 2, kGreen32}}) {
    RenderScene scene;
    scene.AddCamera();
    // Red covers world -2 to 2 and green -1 to 3 on both axes. Point (0.5, 0.5) lies in both,
    // where the order decides; (-1.5, -1.5) lies only in red and (2.5, 2.5) only in green.
    scene.AddQuad({-2, -2, 4, 4}, Color::Hex(0xFF0000), c.redOrder);
    scene.AddQuad({-1, -1, 4, 4}, Color::Hex(0x00FF00), c.greenOrder);
    const Texture frame = scene.Frame();
    EXPECT_EQ(WorldPixel(frame, 0.5f, 0.5f), c.expected) << c.redOrder << " vs " << c.greenOrder;
    EXPECT_EQ(WorldPixel(frame, -1.5f, -1.5f), kRed32);
    EXPECT_EQ(WorldPixel(frame, 2.5f, 2.5f), kGreen32);
  }
}

TEST(RenderDrawing, CamerasDrawTheirLayersIntoTheirViewports) {
  RenderScene scene;
  Camera* left = scene.AddCamera(Color::Hex(0x000000));
  // Viewports are fractions of the window, so each camera gets 100 of the 200 columns.
  left->viewport = {0, 0, 0.5f, 1};
  // The mask has one bit for each layer: bit 0 admits the red quad, which keeps its default layer,
  // and bit 3 admits the green one, moved to layer 3 below.
  left->cullingMask = 1u << 0;
  Camera* right = scene.AddCamera(Color::Hex(0x0000FF));
  right->viewport = {0.5f, 0, 0.5f, 1};
  right->cullingMask = 1u << 3;
  right->depth = 1;

  scene.AddQuad({-1, -1, 2, 2}, Color::Hex(0xFF0000));
  scene.AddQuad({-1, -1, 2, 2}, Color::Hex(0x00FF00))->gameObject()->layer = 3;

  // Each camera centres the world origin in its own half: pixels 50 and 150.
  const Texture frame = scene.Frame();
  EXPECT_EQ(frame.GetPixel32(50, 50), kRed32);
  EXPECT_EQ(frame.GetPixel32(150, 50), kGreen32);
  EXPECT_EQ(frame.GetPixel32(10, 50), kBlack32);
  EXPECT_EQ(frame.GetPixel32(190, 50), kBlue32);
  // The left camera's wide quad would cross the middle; its viewport stops it.
  scene.AddQuad({-9, -1, 18, 2}, Color::Hex(0xFF0000));
  // Nine units to the right of column 50 would reach column 140, but the left viewport ends at
  // 100.
  EXPECT_EQ(scene.Frame().GetPixel32(120, 50), kBlue32);
}

TEST(RenderDrawing, RenderablesOutsideTheViewAreNotDrawn) {
  RenderScene scene;
  scene.AddCamera();
  scene.AddQuad({-1, -1, 2, 2}, Color::Hex(0xFF0000));
  MeshRenderer* far = scene.AddQuad({-1, -1, 2, 2}, Color::Hex(0x00FF00));
  // The view spans world x -10 to 10, so a quad from 29 to 31 is wholly outside.
  far->transform().localPosition = {30, 0};

  scene.Frame();
  RenderStats stats = scene.renderer().lastFrameStats();
  EXPECT_EQ(stats.renderablesDrawn, 1);
  EXPECT_EQ(stats.renderablesCulled, 1);
  EXPECT_EQ(stats.triangles, 2);

  far->transform().localPosition = {9, 0};  // half inside the right edge
  scene.Frame();
  // stats is a copy of the earlier frame's numbers and has to be fetched again.
  stats = scene.renderer().lastFrameStats();
  EXPECT_EQ(stats.renderablesDrawn, 2);
  EXPECT_EQ(stats.triangles, 4);
}

TEST(RenderDrawing, ASpriteWithPointSamplingKeepsHardPixelEdges) {
  RenderScene scene;
  scene.AddCamera(Color::White(), 1);  // 50 pixels a world unit
  // 2 x 2 texels from the bottom row: red, green / blue, white.
  auto texture = std::make_shared<Texture>(2, 2, std::vector<Color32>{kRed32, kGreen32, kBlue32, kWhite32});
  texture->filter = FilterMode::Point;
  SpriteRenderer* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sprite->sprite.texture = texture;
  sprite->sprite.pixelsPerUnit = 1;  // 2 x 2 world units: 100 x 100 pixels

  const Texture frame = scene.Frame();
  // The sprite is centred on the origin and covers columns 50 to 149 and all 100 rows, so each
  // texel fills a block of 50 x 50 pixels. The samples sit in the middle of the blocks.
  EXPECT_EQ(frame.GetPixel32(75, 25), kRed32);
  EXPECT_EQ(frame.GetPixel32(125, 25), kGreen32);
  EXPECT_EQ(frame.GetPixel32(75, 75), kBlue32);
  EXPECT_EQ(frame.GetPixel32(125, 75), kWhite32);
  // Across the middle texel border the colour changes in one step.
  for (int x = 52; x < 148; ++x) {
    // Linear filtering would mix red and green around column 100, so finding only the pure colours
    // shows that Point was applied.
    const Color32 pixel = frame.GetPixel32(x, 25);
    EXPECT_TRUE(pixel == kRed32 || pixel == kGreen32) << "x " << x;
  }

  sprite->color = Color{1, 1, 1, 0.5f};  // half transparent over the white background
  const Color32 tinted = scene.Frame().GetPixel32(75, 25);
  // Half of (255, 0, 0) over white keeps red at 255 and leaves half of 255, about 127, in green
  // and blue.
  EXPECT_EQ(tinted.r, 255);
  EXPECT_NEAR(tinted.g, 127, 2);
  EXPECT_EQ(tinted.g, tinted.b);
}

TEST(RenderDrawing, ASpriteShowsOnlyItsPartOfTheTexture) {
  RenderScene scene;
  scene.AddCamera(Color::Black(), 1);
  auto texture =
      std::make_shared<Texture>(3, 2, std::vector<Color32>{kRed32, kGreen32, kBlue32, kWhite32, kRed32, kGreen32});
  SpriteRenderer* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sprite->sprite.texture = texture;
  // In texels from the bottom left: x, y, width, height. This takes columns 1 and 2 of both rows
  // and leaves out the red and white of column 0.
  sprite->sprite.pixelRect = {1, 0, 2, 2};  // green, blue / red, green
  sprite->sprite.pixelsPerUnit = 2;         // 1 x 1 world units: 50 x 50 pixels
  EXPECT_EQ(sprite->size(), (Vec2{1, 1}));

  const Texture frame = scene.Frame();
  // The sprite covers columns 75 to 124 and rows 25 to 74. Samples near its corners are where a
  // texel from outside pixelRect would bleed in first; columns 74 and 125 lie just beyond its
  // edges.
  EXPECT_EQ(frame.GetPixel32(76, 26), kGreen32);
  EXPECT_EQ(frame.GetPixel32(123, 26), kBlue32);
  EXPECT_EQ(frame.GetPixel32(76, 73), kRed32);
  EXPECT_EQ(frame.GetPixel32(123, 73), kGreen32);
  EXPECT_EQ(frame.GetPixel32(74, 50), kBlack32);
  EXPECT_EQ(frame.GetPixel32(125, 50), kBlack32);
}

TEST(RenderDrawing, AChangedTextureIsUploadedAgainAndAnUnusedOneFreed) {
  RenderScene scene;
  scene.AddCamera();
  auto texture = std::make_shared<Texture>(1, 1, std::vector<Color32>{kRed32});
  SpriteRenderer* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  sprite->sprite.texture = texture;
  // One texel at 0.5 pixels a unit makes 2 x 2 world units, 20 x 20 pixels around the centre.
  sprite->sprite.pixelsPerUnit = 0.5f;
  EXPECT_EQ(scene.Frame().GetPixel32(100, 50), kRed32);

  // The texture object stays the same and only its content changes, which the renderer has to
  // notice. One cached texture afterwards shows that the new upload replaced the old.
  texture->Fill(kBlue32);
  EXPECT_EQ(scene.Frame().GetPixel32(100, 50), kBlue32);
  EXPECT_EQ(scene.renderer().lastFrameStats().cachedTextures, 1);

  // The disabled sprite still holds the texture, so the cached copy is freed because no frame
  // draws it, not because its owner is gone.
  sprite->SetEnabled(false);
  for (uint64_t i = 0; i < SdlRenderer::kUnusedTextureFrames; ++i) scene.Frame();
  EXPECT_EQ(scene.renderer().lastFrameStats().cachedTextures, 0);
}

// Draws a full-screen quad under each of two nested clips.
class ClippedOverlay : public OverlayPass {
 public:
  // Registration follows the object's lifetime; without the matching Remove, a pointer to a
  // destroyed overlay would stay registered.
  ClippedOverlay() { Add(this); }
  ~ClippedOverlay() override { Remove(this); }
  int overlayOrder() const override { return 0; }
  void DrawOverlay(DrawContext& context) override {
    // x, y, width and height in window pixels: columns 50 to 149 and rows 25 to 74.
    context.PushClip({50, 25, 100, 50});
    FillScreen(context, Color::Hex(0x00FF00));
    // Alone this would admit columns 0 to 74 in every row; cut with the outer clip, it leaves
    // columns 50 to 74 and rows 25 to 74.
    context.PushClip({0, 0, 75, 100});
    FillScreen(context, Color::Hex(0xFF0000));
    // Both clips have to go before the next push, because a new clip is cut with those still in
    // force.
    context.PopClip();
    context.PopClip();
    context.PushClip({0, 0, 0, 0});
    FillScreen(context, Color::Hex(0x0000FF));  // an empty clip shows nothing
    context.PopClip();
  }

 private:
  // Covers the whole 200 x 100 window without a texture, so the visible shape comes from the clip
  // alone.
  static void FillScreen(DrawContext& context, Color color) {
    const DrawVertex quad[4] = {
        {{0, 0}, color, {}}, {{200, 0}, color, {}}, {{200, 100}, color, {}}, {{0, 100}, color, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    context.DrawTriangles(nullptr, quad, indices);
  }
};

TEST(RenderDrawing, ClipsNestByIntersectionAndOverlaysDrawOverTheWorld) {
  RenderScene scene;
  scene.AddCamera(Color::White());
  ClippedOverlay overlay;
  const Texture frame = scene.Frame();
  EXPECT_EQ(frame.GetPixel32(60, 50), kRed32);  // inside both clips
  EXPECT_EQ(frame.GetPixel32(74, 74), kRed32);
  EXPECT_EQ(frame.GetPixel32(75, 50), kGreen32);  // only inside the outer one
  EXPECT_EQ(frame.GetPixel32(149, 25), kGreen32);
  EXPECT_EQ(frame.GetPixel32(150, 50), kWhite32);
  EXPECT_EQ(frame.GetPixel32(60, 75), kWhite32);
  EXPECT_EQ(frame.GetPixel32(60, 24), kWhite32);
  // Three fills were submitted, but the one under the empty clip costs no draw call.
  EXPECT_EQ(scene.renderer().lastFrameStats().drawCalls, 2);
}

// Rectangles on whole pixels, drawn as two triangles (split either way, in
// any order) or, to compare, as four around their centre, which always go
// through the triangle rasteriser; a translucent one and a slanted one too.
class RectanglesOverlay : public OverlayPass {
 public:
  explicit RectanglesOverlay(bool asFour) : asFour_(asFour) { Add(this); }
  ~RectanglesOverlay() override { Remove(this); }
  int overlayOrder() const override { return 0; }
  void DrawOverlay(DrawContext& context) override {
    // The index lists vary the split: this one cuts along corners 0 and 2, the next along 1 and 3,
    // and the third uses 0 and 2 again but starts its first triangle at another corner.
    Rectangle(context, {10, 10, 60, 30}, Color::Hex(0xFF0000), {0, 1, 2, 0, 2, 3});
    Rectangle(context, {40, 20, 90, 70}, Color::Hex(0x00FF00), {1, 2, 3, 3, 0, 1});
    Rectangle(context, {0, 0, 200, 5}, Color::Hex(0x0000FF), {2, 0, 1, 0, 2, 3});
    Rectangle(context, {150, 60, 151, 61}, Color::Hex(0x123456), {0, 1, 2, 0, 2, 3});
    // Half transparent, so a pixel blended twice along an edge shared by two triangles would show
    // up as a difference.
    Rectangle(context, {100, 40, 140, 90}, Color(1, 0, 1, 0.5f), {0, 1, 2, 0, 2, 3});
    const Color slanted = Color::Hex(0x00FFFF);
    // Follows the index pattern of a rectangle with corners that are not aligned to the axes, and
    // is drawn the same way whatever asFour_ says.
    const DrawVertex kite[4] = {
        {{160, 10}, slanted, {}}, {{190, 20}, slanted, {}}, {{180, 50}, slanted, {}}, {{150, 40}, slanted, {}}};
    const int kiteIndices[6] = {0, 1, 2, 0, 2, 3};
    context.DrawTriangles(nullptr, kite, kiteIndices);
  }

 private:
  // Corners run from the bottom left by way of the bottom right, with the centre as number 4. With
  // asFour_ the given indices are ignored and four triangles meet in the centre.
  void Rectangle(DrawContext& context, Rect r, Color color, std::array<int, 6> indices) const {
    // r holds left, bottom, right, top.
    const DrawVertex corners[5] = {{{r.x, r.y}, color, {}},
                                   {{r.width, r.y}, color, {}},
                                   {{r.width, r.height}, color, {}},
                                   {{r.x, r.height}, color, {}},
                                   {{(r.x + r.width) / 2, (r.y + r.height) / 2}, color, {}}};
    if (asFour_) {
      const int around[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
      context.DrawTriangles(nullptr, corners, around);
    } else {
      // The centre is left out here, so indices must stay within 0 to 3.
      context.DrawTriangles(nullptr, std::span(corners, 4), indices);
    }
  }
  bool asFour_;
};

TEST(RenderDrawing, OpaqueRectanglesFillTheSamePixelsAsTheirTriangles) {
  // Scene and overlay end with each call, so the two modes never share a window or draw over each
  // other.
  auto frameOf = [](bool asFour) {
    RenderScene scene;
    scene.AddCamera(Color::White());
    RectanglesOverlay overlay(asFour);
    return scene.Frame();
  };
  const Texture two = frameOf(false), four = frameOf(true);
  ASSERT_EQ(two.width(), four.width());
  ASSERT_EQ(two.height(), four.height());
  int differing = 0;
  for (int y = 0; y < two.height(); ++y) {
    // Each comparison adds 0 or 1, which turns 20,000 pixels into one count to check.
    for (int x = 0; x < two.width(); ++x) differing += two.GetPixel32(x, y) != four.GetPixel32(x, y);
  }
  EXPECT_EQ(differing, 0);
  // The red one covers pixels 10..59 across and 10..29 up, the green one
  // drawn over it from (40, 20).
  EXPECT_EQ(two.GetPixel32(10, 10), kRed32);
  EXPECT_EQ(two.GetPixel32(39, 29), kRed32);
  EXPECT_EQ(two.GetPixel32(40, 20), kGreen32);
  EXPECT_EQ(two.GetPixel32(9, 10), kWhite32);
  EXPECT_EQ(two.GetPixel32(10, 9), kWhite32);
  EXPECT_EQ(two.GetPixel32(60, 10), kWhite32);
  // A rectangle from 150 to 151 fills exactly one pixel, since right and top edges are exclusive.
  EXPECT_EQ(two.GetPixel32(150, 60), Color32::From(Color::Hex(0x123456)));
  EXPECT_EQ(two.GetPixel32(151, 60), kWhite32);
}

TEST(RenderDrawing, AScreenshotIsAPngOfTheWholeWindow) {
  tests::ScratchFolder folder;
  RenderScene scene(120, 80);
  scene.AddCamera(Color::Hex(0x336699));
  scene.AddQuad({0, 0, 5, 5}, Color::Hex(0xFF0000));
  scene.engine().RunFrame();  // headless: not drawn unless asked

  // Nothing has created "shots" yet, so Screenshot has to make the folder itself.
  const auto path = folder / "shots" / "frame.png";
  ASSERT_TRUE(scene.renderer().Screenshot(path));
  const std::optional<Texture> shot = ImageCodec::DecodeFile(path);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width(), 120);
  EXPECT_EQ(shot->height(), 80);
  EXPECT_EQ(shot->GetPixel32(10, 10), (Color32{0x33, 0x66, 0x99, 255}));
  // With 80 rows for ten world units, a unit is 8 pixels, so the quad covers columns 60 to 99 and
  // rows 40 to 79.
  EXPECT_EQ(shot->GetPixel32(70, 50), kRed32);  // up and right of the centre (60, 40)
}

TEST(RenderDrawing, AScreenshotThatCannotBeWrittenIsReported) {
  tests::ScratchFolder folder;
  RenderScene scene;
  scene.AddCamera();
  // A path below a regular file cannot be created whatever rights the user has, so the failure
  // does not depend on permissions.
  const auto blocker = folder / "file";
  std::filesystem::create_directories(folder.path());
  ASSERT_TRUE(DataFolder::WriteAll(blocker, std::string_view("x")));
  tests::LogCapture log;
  EXPECT_FALSE(scene.renderer().Screenshot(blocker / "shot.png"));
  EXPECT_NE(log.text().find("shot.png"), std::string::npos) << log.text();
}

}  // namespace
}  // namespace engine
