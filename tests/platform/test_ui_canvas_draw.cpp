/*
 * Draws small UI trees into a recorder and checks the resulting calls: their order, clip, colour,
 * vertices and covered area. Layouts are given in canvas units, and the harness maps one unit to
 * half a pixel with y pointing up and the canvas centre at (270, 480), which is where the expected
 * pixel numbers come from. Marker cases identify each call by an id hidden in its colour, while
 * Image cases measure the mesh itself. Each DrawAll replaces the recorded calls, so values needed
 * across two draws have to be copied first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/images/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "test_ui_harness.h"

namespace ui_test {
namespace {

// Counts mesh builds and tags its one quad with an id in the red channel.
class Marker : public Graphic {
 public:
  float id = 0;
  int builds = 0;

 protected:
  void BuildMesh(UiMesh& mesh, const Rect& rect, float) override {
    ++builds;
    // The id survives only while the tint's red is 1: with a red of 128 / 255, id 4 would be read
    // back as 2.
    mesh.AddQuad(rect, {0, 0, 1, 1}, vertexColor().WithAlpha(vertexColor().a) * Color{id / 100.f, 1, 1, 1});
  }
};

class CanvasDrawTest : public UiTest {
 protected:
  // The layout is centred and 200 units square unless given, so the markers of a test overlap and
  // only their draw order tells them apart.
  Marker* Add(GameObject* parent, float id, UiLayout layout = UiLayout::Centered({200, 200})) {
    auto* m = UiBuilder::Child(parent, "M" + std::to_string(static_cast<int>(id)), layout)
                  ->gameObject()
                  ->AddComponent<Marker>();
    m->id = id;
    return m;
  }
  // Redraws everything and reads each call's id from its first vertex. The id is rounded, not
  // truncated, because id / 100 is seldom exact in a float. Some tests call this only for the
  // redraw and ignore the ids.
  std::vector<int> DrawnIds() {
    recorder_.DrawAll();
    std::vector<int> ids;
    for (const auto& c : recorder_.calls) ids.push_back(static_cast<int>(std::lround(c.vertices[0].color.r * 100)));
    return ids;
  }
  DrawRecorder recorder_;
};

TEST_F(CanvasDrawTest, DrawsParentsBeforeChildrenAndSkipsWhatIsOff) {
  Marker* a = Add(root(), 1);
  Add(a->gameObject(), 2);
  Marker* b = Add(root(), 3);
  Marker* hidden = Add(b->gameObject(), 4);
  Add(hidden->gameObject(), 5);
  Marker* disabled = Add(root(), 6);
  Add(disabled->gameObject(), 7);  // a disabled graphic still draws its children
  // Deactivating the object of marker 4 also removes its child 5, whereas disabling only the
  // component of marker 6 leaves its child 7 drawn.
  hidden->gameObject()->SetActive(false);
  disabled->SetEnabled(false);
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3, 7}));

  Canvas* top = UiBuilder::CreateCanvas("Top", 5);
  Add(top->gameObject(), 9);
  Canvas* bottom = UiBuilder::CreateCanvas("Bottom", -1);
  Add(bottom->gameObject(), 8);
  // The sort order decides between canvases, not the order of creation: -1 comes before the root
  // canvas and 5 after it.
  EXPECT_EQ(DrawnIds(), (std::vector<int>{8, 1, 2, 3, 7, 9}));
}

TEST_F(CanvasDrawTest, MasksClipAndCullWhatLiesOutside) {
  RectTransform* view = UiBuilder::Child(root(), "View", UiLayout::Centered({400, 400}));
  view->gameObject()->AddComponent<RectMask2D>();
  Add(view->gameObject(), 1, UiLayout::Centered({100, 100}));
  Add(view->gameObject(), 2, UiLayout::Centered({100, 100}, {0, 1000}));  // far above the view
  // Its centre is at y = 480 + 120 = 600 and it spans 575 to 625. The mask ends at 580, so a 5
  // pixel overlap is enough to keep it.
  Add(view->gameObject(), 3, UiLayout::Centered({100, 100}, {0, 240}));   // half inside
  Add(root(), 4, UiLayout::Centered({100, 100}, {0, 1000}));              // outside the mask, on screen
  Add(root(), 5, UiLayout::Centered({100, 100}, {0, 3000}));              // off screen
  EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 3, 4}));
  const Rect clip = recorder_.calls[0].clip;
  // The view is 400 units, so 200 pixels, around (270, 480): x starts at 270 - 100 = 170 and y at
  // 480 - 100 = 380.
  EXPECT_FLOAT_EQ(clip.x, 170);
  EXPECT_FLOAT_EQ(clip.y, 380);
  EXPECT_FLOAT_EQ(clip.width, 200);
  EXPECT_EQ(recorder_.calls[2].clip, Rect{});  // popped after the mask's children
}

TEST_F(CanvasDrawTest, MovingKeepsTheMeshButColourAndSizeRebuildIt) {
  Marker* m = Add(root(), 1);
  DrawnIds();
  // Copied by value, because the next draw replaces the call it comes from.
  const Vec2 before = recorder_.calls[0].vertices[0].position;
  m->rectTransform()->anchoredPosition = {100, 50};
  DrawnIds();
  EXPECT_EQ(m->builds, 1);
  // A move of (100, 50) units is (50, 25) pixels. The vertices shift although BuildMesh did not
  // run again, so the position is applied after the mesh is built.
  EXPECT_EQ(recorder_.calls[0].vertices[0].position, before + Vec2(50, 25));

  m->SetColor(Color::Hex(0x808080));
  DrawnIds();
  EXPECT_EQ(m->builds, 2);
  m->rectTransform()->sizeDelta = {300, 200};
  DrawnIds();
  EXPECT_EQ(m->builds, 3);
  DrawnIds();
  EXPECT_EQ(m->builds, 3);
}

TEST_F(CanvasDrawTest, GroupAlphaMultipliesAndScaleShrinksAroundThePivot) {
  RectTransform* panel = UiBuilder::Child(root(), "Panel", UiLayout::Centered({400, 400}));
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Marker* m = Add(panel->gameObject(), 1, UiLayout::Stretch());
  m->SetColor(Color::White().WithAlpha(0.5f));
  panel->transform().localScale = {0.5f, 0.5f, 1};
  DrawnIds();
  ASSERT_EQ(recorder_.calls.size(), 1u);
  // The marker's own 0.5 times the group's 0.5.
  EXPECT_FLOAT_EQ(recorder_.calls[0].vertices[0].color.a, 0.25f);
  const Rect drawn = recorder_.calls[0].Bounds();
  // The stretched marker takes the panel's 400 units; the scale halves them to 200, which is 100
  // pixels. The centre stays put because the panel shrinks around its pivot.
  EXPECT_FLOAT_EQ(drawn.width, 100);
  EXPECT_EQ(drawn.center(), Vec2(270, 480));

  // At zero alpha the group's content is left out altogether, not drawn invisibly.
  group->alpha = 0;
  EXPECT_TRUE(DrawnIds().empty());
}

class ImageMeshTest : public CanvasDrawTest {
 protected:
  Image* image_ = UiBuilder::AddImage(root(), "Image", UiLayout::Centered({400, 200}), Color::White());
  // The reference points into recorder_.calls and goes stale at the next draw. at() throws if
  // nothing was drawn, so a failed count does not lead to a read past the end.
  const DrawRecorder::Call& DrawOne() {
    recorder_.DrawAll();
    EXPECT_EQ(recorder_.calls.size(), 1u);
    return recorder_.calls.at(0);
  }
  // Area covered by the triangles, in pixels.
  static float Area(const DrawRecorder::Call& c) {
    float area = 0;
    for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
      const Vec2 a = c.vertices[c.indices[i]].position, b = c.vertices[c.indices[i + 1]].position,
                 d = c.vertices[c.indices[i + 2]].position;
      // Half the absolute cross product of two edges, so winding does not matter. Overlapping
      // triangles would count twice, which makes the sum also a check that the mesh does not
      // overlap itself.
      area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
  }
};

TEST_F(ImageMeshTest, SlicedKeepsCornersAtTheirSize) {
  image_->SetSprite(UiBuilder::RoundedRect(24));
  image_->SetType(Image::Type::Sliced);
  const auto& c = DrawOne();
  // A 4 × 4 grid of vertices makes nine cells of two triangles, 9 * 6 = 54 indices; leaving out
  // the centre cell gives 48.
  ASSERT_EQ(c.vertices.size(), 16u);
  EXPECT_EQ(c.indices.size(), 54u);
  EXPECT_EQ(c.texture, image_->sprite().texture.get());
  // The first column of vertices is the rect's left edge, the second 24 units (12 pixels) in.
  EXPECT_FLOAT_EQ(c.vertices[1].position.x - c.vertices[0].position.x, 12);
  EXPECT_FLOAT_EQ(c.vertices[3].position.x - c.vertices[2].position.x, 12);
  EXPECT_FLOAT_EQ(c.vertices[1].uv.x, 24.f / 50);

  image_->SetFillCenter(false);
  EXPECT_EQ(DrawOne().indices.size(), 48u);
  // A rect smaller than the borders shrinks the corners instead of folding them.
  image_->rectTransform()->sizeDelta = {30, 30};
  const auto& small = DrawOne();
  // Two 24 unit borders need 48 units but the rect has 30, so each shrinks to 15 units, or 7.5
  // pixels. The corners then meet and the middle column has no width.
  EXPECT_FLOAT_EQ(small.vertices[1].position.x - small.vertices[0].position.x, 7.5f);
  EXPECT_FLOAT_EQ(small.vertices[2].position.x, small.vertices[1].position.x);
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  Image::FillOrigin origin;
  float amount;
  float area;   // fraction of the rect
  Rect bounds;  // pixels; the rect is (170, 430) to (370, 530)
};

class FillTest : public ImageMeshTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FilledImagesCoverTheirShare) {
  // The settings go in before the single draw, so each case measures one freshly filled mesh.
  const FillCase f = GetParam();
  image_->SetType(Image::Type::Filled);
  image_->SetFillMethod(f.method);
  image_->SetFillOrigin(f.origin);
  image_->SetFillAmount(f.amount);
  const auto& c = DrawOne();
  EXPECT_NEAR(Area(c), f.area * 200 * 100, 1);
  const Rect b = c.Bounds();
  EXPECT_NEAR(b.x, f.bounds.x, 1e-2f);
  EXPECT_NEAR(b.y, f.bounds.y, 1e-2f);
  EXPECT_NEAR(b.width, f.bounds.width, 1e-2f);
  EXPECT_NEAR(b.height, f.bounds.height, 1e-2f);
}

using M = Image::FillMethod;
using O = Image::FillOrigin;
// Bars scale one side, as in 0.3 * 200 = 60 pixels, and End means right or top. Pies run clockwise
// from the top. The sweep follows the rect's proportions, not true degrees: at three eighths the
// cut reaches the bottom right corner, giving 1/4 + 1/8 of the area, where a true 135 degrees in
// this 200 × 100 rect would cover 0.4375.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{"barFromLeft", M::Horizontal, O::Start, 0.3f, 0.3f, {170, 430, 60, 100}},
                      FillCase{"barFromRight", M::Horizontal, O::End, 0.25f, 0.25f, {320, 430, 50, 100}},
                      FillCase{"barFromTop", M::Vertical, O::End, 0.4f, 0.4f, {170, 490, 200, 40}},
                      FillCase{"pieQuarter", M::Radial360, O::Start, 0.25f, 0.25f, {270, 480, 100, 50}},
                      FillCase{"pieHalf", M::Radial360, O::Start, 0.5f, 0.5f, {270, 430, 100, 100}},
                      FillCase{"pieThreeEighths", M::Radial360, O::Start, 0.375f, 0.375f, {270, 430, 100, 100}},
                      FillCase{"pieFull", M::Radial360, O::Start, 1.f, 1.f, {170, 430, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageMeshTest, EmptyFillDrawsNothingAndAspectIsKept) {
  image_->SetType(Image::Type::Filled);
  image_->SetFillAmount(0);
  // DrawOne() cannot be used here, since it expects exactly one call.
  recorder_.DrawAll();
  EXPECT_TRUE(recorder_.calls.empty());

  auto square = std::make_shared<Texture>(8, 8);
  Sprite sprite;
  sprite.texture = square;
  image_->SetSprite(sprite);
  image_->SetType(Image::Type::Simple);
  image_->SetPreserveAspect(true);
  const Rect b = DrawOne().Bounds();
  // The rect is 200 × 100 pixels, so a square sprite is limited by the height to 100 × 100 and
  // centred: x = 170 + (200 - 100) / 2 = 220.
  EXPECT_FLOAT_EQ(b.width, 100);
  EXPECT_FLOAT_EQ(b.height, 100);
  EXPECT_FLOAT_EQ(b.x, 220);

  image_->SetNativeSize();
  EXPECT_EQ(image_->rectTransform()->sizeDelta, Vec2(8, 8));
}

TEST_F(CanvasDrawTest, PartsBuiltWhileInactiveDrawOnceShown) {
  RectTransform* panel = UiBuilder::Child(root(), "Panel", UiLayout::Centered({400, 400}));
  panel->gameObject()->SetActive(false);
  RectTransform* view = UiBuilder::Child(panel->gameObject(), "View", UiLayout::Centered({100, 100}));
  view->gameObject()->AddComponent<RectMask2D>();
  Add(view->gameObject(), 1, UiLayout::Centered({300, 300}));
  Text* label = UiBuilder::AddText(panel->gameObject(), "Label", UiLayout::Centered({300, 100}), "Later");
  // Text can be measured before it is ever shown, so layout code need not activate the panel
  // first.
  EXPECT_GT(label->preferredWidth(), 0);
  EXPECT_GT(label->preferredHeight(), 0);
  EXPECT_TRUE(DrawnIds().empty());
  panel->gameObject()->SetActive(true);
  DrawnIds();
  ASSERT_EQ(recorder_.calls.size(), 2u);
  // The marker keeps its full 300 units, 150 pixels, because a mask sets the call's clip and does
  // not cut the vertices.
  EXPECT_FLOAT_EQ(recorder_.calls[0].Bounds().width, 150);  // the renderer clips it
  EXPECT_EQ(recorder_.calls[0].clip.width, 50);
}

}  // namespace
}  // namespace ui_test
