/*
 * Runs the grid and stack layout groups on panels at the canvas's bottom-left corner and compares
 * the children's rects, in canvas units, with sums worked out by hand. The first pass in each test
 * goes through LayoutNow(), which places the children at once; later changes to fields, active
 * state or child size are picked up by running a frame. Canvas y grows upwards, so lower rows have
 * smaller y.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_group.h"
#include "test_ui_harness.h"

namespace ui_test {
namespace {

TEST_F(UiTest, GridPlacesCellsRowByRowFromTheTopLeft) {
  RectTransform* panel = UiBuilder::Child(root(), "Panel", UiLayout::At({0, 0}, {700, 500}));
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  // Padding runs left, right, top, bottom: the first cell starts at x = 30 and its top is 500 - 40
  // = 460.
  grid->padding = {30, 0, 40, 0};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i)
    cells.push_back(UiBuilder::Child(panel->gameObject(), "Cell", UiLayout::Centered({1, 1})));
  grid->LayoutNow();
  EXPECT_EQ(grid->columns(), 6);  // (700 - 30 + 10) / 110
  const Rect first = cells[0]->canvasRect();
  EXPECT_FLOAT_EQ(first.x, 30);
  EXPECT_FLOAT_EQ(first.yMax(), 460);
  EXPECT_FLOAT_EQ(cells[5]->canvasRect().x, 30 + 5 * 110);
  EXPECT_FLOAT_EQ(cells[6]->canvasRect().x, 30);
  // The seventh cell wraps to the second row, one pitch of 50 + 20 = 70 lower.
  EXPECT_FLOAT_EQ(cells[6]->canvasRect().yMax(), 460 - 70);
  EXPECT_FLOAT_EQ(cells[6]->rect().width, 100);

  // Centred alignment centres the block of used columns; a hidden cell leaves no gap.
  grid->childAlignment = TextAnchor::UpperCenter;
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  cells[1]->gameObject()->SetActive(false);
  Frame();
  const float blockWidth = 3 * 100 + 2 * 10;
  // Three columns take 320 of the 670 units of room, so the block starts at 30 + 175 = 205, and
  // cell 2 moves into the hidden cell's slot at 315.
  EXPECT_FLOAT_EQ(cells[0]->canvasRect().x, 30 + (670 - blockWidth) / 2);
  EXPECT_FLOAT_EQ(cells[2]->canvasRect().x, 30 + (670 - blockWidth) / 2 + 110);
  EXPECT_FLOAT_EQ(cells[6]->canvasRect().yMax(), 460 - 70);
}

class StackTest : public UiTest {
 protected:
  StackTest() {
    panel_ = UiBuilder::Child(root(), "Panel", UiLayout::At({0, 0}, {500, 600}));
    stack_ = panel_->gameObject()->AddComponent<LayoutGroup>();
    stack_->padding = {10, 20, 30, 40};
    stack_->spacing = 5;
    for (float h : {100.f, 50.f, 80.f})
      items_.push_back(UiBuilder::Child(panel_->gameObject(), "Item", UiLayout::Centered({200, h})));
  }
  RectTransform* panel_ = nullptr;
  LayoutGroup* stack_ = nullptr;
  std::vector<RectTransform*> items_;
};

TEST_F(StackTest, AColumnStacksFromTheTopAtEachChildsHeight) {
  stack_->LayoutNow();
  EXPECT_EQ(items_[0]->canvasRect(), (Rect{10, 600 - 30 - 100, 200, 100}));
  EXPECT_EQ(items_[1]->canvasRect(), (Rect{10, 600 - 30 - 105 - 50, 200, 50}));
  EXPECT_EQ(items_[2]->canvasRect(), (Rect{10, 600 - 30 - 160 - 80, 200, 80}));

  stack_->stretchChildrenAcross = true;
  items_[1]->gameObject()->SetActive(false);
  Frame();
  // Stretched, an item is 500 - 10 - 20 = 470 wide. The last one has moved up by the hidden item's
  // 50 and one gap of 5.
  EXPECT_EQ(items_[2]->canvasRect(), (Rect{10, 600 - 30 - 105 - 80, 470, 80}));

  stack_->fitToContent = true;
  Frame();
  EXPECT_FLOAT_EQ(panel_->rect().height, 30 + 100 + 5 + 80 + 40);
  Frame();
  EXPECT_EQ(items_[0]->canvasRect().y, items_[2]->canvasRect().yMax() + 5);
}

TEST_F(StackTest, ARowAlignsItsChildrenInTheRect) {
  stack_->axis = LayoutGroup::Axis::Horizontal;
  stack_->childAlignment = TextAnchor::MiddleCenter;
  stack_->LayoutNow();
  const float row = 3 * 200 + 2 * 5;  // wider than the room: centred, it overhangs both sides
  // 610 units in 470 of room put the left end at 10 - 70 = -60 and the right end at 550.
  const float left = 10 + (470 - row) / 2;
  EXPECT_FLOAT_EQ(items_[0]->canvasRect().x, left);
  EXPECT_FLOAT_EQ(items_[2]->canvasRect().x, left + 410);
  // Across a row, each child is centred in the padded height.
  EXPECT_FLOAT_EQ(items_[1]->canvasRect().center().y, 40 + (600 - 70) / 2.f);

  items_[0]->sizeDelta = {50, 100};  // a child that changes size reflows the row
  Frame();
  EXPECT_FLOAT_EQ(items_[1]->canvasRect().x, items_[0]->canvasRect().xMax() + 5);
}

}  // namespace
}  // namespace ui_test
