/*
 * Checks how anchors, pivot, size, scale and parent rects combine into canvas rects and window
 * pixels. The tests build small hierarchies with UiBuilder and read canvasRect() or screenRect()
 * straight after a change, without running a frame, so the rects have to be worked out from the
 * current fields. Both spaces have their origin at the bottom-left with y upwards, and a pixel
 * position is the canvas position times the canvas's scale factor.
 */
#include <gtest/gtest.h>

#include "test_ui_harness.h"

namespace ui_test {
namespace {

// Compares field by field so that a failure names the coordinate that is off, with a tolerance for
// rounding in the chain of parent and scale sums.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScreenCase {
  int width, height;
  float scale;
  // The window size divided by the scale: 960 × 540 at 0.5 is 1920 × 1080 units.
  Vec2 canvasSize;
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaleTest, ShorterSideIs1080UnitsAndFollowsResizes) {
  const ScreenCase c = GetParam();
  // The canvas already exists at 540 × 960 here, so the other sizes also show that it follows a
  // resize.
  Screen::SetSize(c.width, c.height);
  EXPECT_FLOAT_EQ(canvas_->scaleFactor(), c.scale);
  ExpectRect(canvas_->rectTransform()->canvasRect(), {0, 0, c.canvasSize.x, c.canvasSize.y});
  ExpectRect(canvas_->rectTransform()->screenRect(), {0, 0, float(c.width), float(c.height)});
  // A child pinned to the top-right corner stays in that corner.
  RectTransform* corner = UiBuilder::Child(root(), "Corner", UiLayout::At({1, 1}, {100, 50}));
  ExpectRect(corner->canvasRect(), {c.canvasSize.x - 100, c.canvasSize.y - 50, 100, 50});
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaleTest,
                         ::testing::Values(ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                           ScreenCase{960, 540, 0.5f, {1920, 1080}},
                                           ScreenCase{1080, 1920, 1.f, {1080, 1920}},
                                           ScreenCase{1440, 1080, 1.f, {1440, 1080}}));

struct PlacementCase {
  const char* name;
  UiLayout layout;
  Rect canvasRect;  // inside a 400 × 200 parent whose bottom-left is at (100, 300)
};

class PlacementTest : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, AnchorsPivotAndSizePlaceTheRect) {
  RectTransform* parent = UiBuilder::Child(root(), "Parent", UiLayout::At({0, 0}, {400, 200}, {100, 300}));
  RectTransform* child = UiBuilder::Child(parent->gameObject(), "Child", GetParam().layout);
  ExpectRect(child->canvasRect(), GetParam().canvasRect);
  // The window is 540 wide, so the scale is 0.5 and each pixel value is half the canvas value.
  ExpectRect(child->screenRect(), {GetParam().canvasRect.x / 2, GetParam().canvasRect.y / 2,
                                   GetParam().canvasRect.width / 2, GetParam().canvasRect.height / 2});
}

// Replaces the pivot alone and leaves the anchored position as it was, so with a fixed size the
// rect shifts: a 60 × 30 rect on the parent's bottom-right corner (500, 300) goes from x = 440 to
// x = 470 when its pivot becomes the centre.
UiLayout WithPivot(UiLayout l, Vec2 pivot) {
  l.pivot = pivot;
  return l;
}

// UiLayout lists anchor min, anchor max, pivot, position and size delta. Where the anchors are
// apart the delta is added to the parent's extent, so the band is 400 - 20 = 380 wide; where they
// coincide it is the size itself, 40 high. Stretch() takes its insets as left, bottom, right, top:
// 10, 20, 30, 40 leave 360 × 140.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlacementTest,
    ::testing::Values(PlacementCase{"centred", UiLayout::Centered({50, 20}), {275, 390, 50, 20}},
                      PlacementCase{"centredMoved", UiLayout::Centered({50, 20}, {10, -5}), {285, 385, 50, 20}},
                      PlacementCase{"stretch", UiLayout::Stretch(), {100, 300, 400, 200}},
                      PlacementCase{"stretchInset", UiLayout::Stretch(10, 20, 30, 40), {110, 320, 360, 140}},
                      PlacementCase{"topLeft", UiLayout::At({0, 1}, {60, 30}, {5, -5}), {105, 465, 60, 30}},
                      PlacementCase{"bottomRightPivotCentre",
                                    WithPivot(UiLayout::At({1, 0}, {60, 30}), {0.5f, 0.5f}),
                                    {470, 285, 60, 30}},
                      PlacementCase{"stretchPivotCorner", WithPivot(UiLayout::Stretch(), {0, 1}), {100, 300, 400, 200}},
                      PlacementCase{"horizontalBand",
                                    UiLayout{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 40}},
                                    {110, 380, 380, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, StretchHelperMatchesInsetsForAnyPivot) {
  RectTransform* parent = UiBuilder::Child(root(), "Parent", UiLayout::At({0, 0}, {400, 200}));
  RectTransform* child = UiBuilder::Child(parent->gameObject(), "Child", UiLayout::Centered({1, 1}));
  // An off-centre pivot set before Stretch() makes the helper work out a matching anchored
  // position; one that assumed a centred pivot would shift the rect.
  child->pivot = {0.25f, 1};
  child->Stretch(10, 20, 30, 40);
  ExpectRect(child->canvasRect(), {10, 20, 360, 140});
}

TEST_F(UiTest, NestedRectsFollowTheirParentsAndScaleAroundThePivot) {
  RectTransform* panel = UiBuilder::Child(root(), "Panel", UiLayout::Centered({600, 400}));
  RectTransform* inner = UiBuilder::Child(panel->gameObject(), "Inner", UiLayout::Stretch(50, 50, 50, 50));
  RectTransform* dot = UiBuilder::Child(inner->gameObject(), "Dot", UiLayout::At({1, 1}, {20, 20}));
  // The panel spans (240, 760) to (840, 1160), and the 50-unit insets put the inner top-right
  // corner at (790, 1110), less 20 for the dot.
  ExpectRect(dot->canvasRect(), {770, 1090, 20, 20});

  // Halving the panel's scale shrinks everything towards the panel's pivot (its centre).
  panel->transform().localScale = {0.5f, 0.5f, 1};
  ExpectRect(panel->canvasRect(), {390, 860, 300, 200});
  ExpectRect(inner->canvasRect(), {415, 885, 250, 150});
  // Distances from the panel's centre (540, 960) halve: the dot's x was 230 to the right and is
  // now 115, giving 655.
  ExpectRect(dot->canvasRect(), {655, 1025, 10, 10});

  // localPosition adds to the anchored placement (slide animations).
  panel->transform().localScale = {1, 1, 1};
  panel->transform().localPosition = {0, -100, 0};
  ExpectRect(panel->canvasRect(), {240, 660, 600, 400});
}

TEST_F(UiTest, ResizingHelpersKeepTheAnchors) {
  RectTransform* parent = UiBuilder::Child(root(), "Parent", UiLayout::At({0, 0}, {400, 200}));
  RectTransform* band = UiBuilder::Child(parent->gameObject(), "Band", UiLayout::Stretch(10, 0, 10, 0));
  // The anchors stay stretched across the parent, so the size delta has to become 100 - 400 = -300
  // to give a width of 100.
  band->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(band->rect().width, 100);
  EXPECT_FLOAT_EQ(band->rect().height, 200);

  RectTransform* bar = UiBuilder::Child(parent->gameObject(), "Bar", UiLayout::Centered({10, 10}));
  bar->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 30);
  bar->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
  ExpectRect(bar->canvasRect(), {335, 155, 60, 30});
  parent->sizeDelta = {800, 300};
  // The bar is now anchored to the top and right edges, so it keeps its insets in the larger
  // parent: 800 - 5 - 60 = 735 and 300 - 15 - 30 = 255.
  ExpectRect(bar->canvasRect(), {735, 255, 60, 30});
}

TEST_F(UiTest, ScreenPointsConvertToLocalPoints) {
  RectTransform* panel = UiBuilder::Child(root(), "Panel", UiLayout::At({0, 0}, {200, 100}, {100, 100}));
  panel->pivot = {0, 0};
  panel->transform().localScale = {2, 2, 1};
  // Canvas (300, 200) is window pixel (150, 100); 200 units right of the pivot at scale 2 is 100 local.
  const Vec2 local = panel->ScreenToLocalPoint({150, 100});
  EXPECT_NEAR(local.x, 100, 1e-3f);
  EXPECT_NEAR(local.y, 50, 1e-3f);
  const auto corners = panel->GetWorldCorners();
  // Corner 2 is the top-right one: 100 + 200 × 2 = 500 and 100 + 100 × 2 = 300.
  EXPECT_NEAR(corners[2].x, 500, 1e-3f);
  EXPECT_NEAR(corners[2].y, 300, 1e-3f);
}

}  // namespace
}  // namespace ui_test
