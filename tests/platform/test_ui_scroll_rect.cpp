/*
 * Drives a scroll view with queued pointer input on the engine's virtual clock and checks where
 * the content comes to rest. A press starts on an item or on the viewport; once the pointer has
 * moved past the drag threshold, the scroll view takes over, moves the content and tracks a
 * velocity that carries on after release. Content height comes from the grid, so a frame has to
 * run after items change before offsets mean anything. Pointer distances are in pixels and offsets
 * in canvas units, twice as many.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "test_ui_harness.h"

namespace ui_test {
namespace {

// A vertical list of 20 buttons (two columns of 200-unit rows) in a
// 600 × 800 viewport, content anchored to the top like a phone list.
class ScrollTest : public UiTest {
 protected:
  explicit ScrollTest(bool mobile = false) : UiTest(mobile) {
    Image* view = UiBuilder::AddImage(root(), "Scroll", UiLayout::Centered({600, 800}), Color::White());
    view->gameObject()->AddComponent<RectMask2D>();
    scroll_ = view->gameObject()->AddComponent<ScrollRect>();
    // Anchors and pivot on the top edge make the anchored y the distance scrolled down: 0 at the
    // top, 1180 at the bottom. The width follows the viewport, and the zero height is filled in by
    // the grid.
    RectTransform* content =
        UiBuilder::Child(view->gameObject(), "Content", UiLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    grid_ = content->gameObject()->AddComponent<GridLayoutGroup>();
    // Two columns fill the viewport exactly: 2 × 280 + 40 = 600.
    grid_->cellSize = {280, 180};
    grid_->spacing = {40, 20};
    grid_->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid_->constraintCount = 2;
    grid_->fitHeightToContent = true;
    for (int i = 0; i < 20; ++i) {
      Button* b = UiBuilder::AddButton(content->gameObject(), "Item" + std::to_string(i), UiLayout::Centered({1, 1}),
                                       std::to_string(i), Color::White(), {});
      b->onClick.AddListener([this] { ++clicks_; });
    }
    scroll_->content = content;
    scroll_->horizontal = false;
    // Lets the grid place the items and size the content; without it the range to scroll and the
    // item positions would not be ready for the tests.
    Frame();
  }
  RectTransform* content() const { return scroll_->content; }
  float offsetY() const { return content()->anchoredPosition.y; }
  // Worked out anew at each call, as the item moves with the content. Tests that scroll keep the
  // starting value in a local.
  Vec2 firstItem() const { return CentreOf(content()->gameObject()->child(0)); }

  ScrollRect* scroll_ = nullptr;
  GridLayoutGroup* grid_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ScrollTest, ContentFitsItsRowsAndStartsAtTheTop) {
  EXPECT_FLOAT_EQ(content()->rect().height, 10 * 180 + 9 * 20);
  // The normalized position runs from 1 at the top to 0 at the bottom, against the direction of
  // offsetY().
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.f, 1e-4f);
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(offsetY(), 1980 - 800, 1e-3f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.f, 1e-4f);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(offsetY(), (1980 - 800) / 2.f, 1e-3f);
}

TEST_F(ScrollTest, ATapOnAnItemStillClicksIt) {
  Click(firstItem());
  EXPECT_EQ(clicks_, 1);
  // A wobble below the drag threshold (10 units = 5 pixels here) is still a tap.
  MouseDrag(firstItem(), firstItem() + Vec2{0, 4}, 2);
  EXPECT_EQ(clicks_, 2);
}

TEST_F(ScrollTest, ADragFromAnItemScrollsInsteadOfClicking) {
  Button* item = content()->gameObject()->child(0)->GetComponent<Button>();
  const Vec2 start = firstItem();
  MouseDown(start);
  EXPECT_TRUE(item->pressed());
  // Moving the pointer up drags the list up, which raises the offset.
  for (int i = 1; i <= 10; ++i) MouseMove(start + Vec2{0, 10.f * i});
  EXPECT_FALSE(item->pressed());  // the drag took the press away
  EXPECT_TRUE(scroll_->dragging());
  // The drag starts where it crossed the threshold (after 10 pixels): 90 pixels are 180 units.
  EXPECT_NEAR(offsetY(), 180, 1e-3f);
  MouseUp(start + Vec2{0, 100});
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(scroll_->dragging());
}

TEST_F(ScrollTest, InertiaCarriesAFlickAndDecays) {
  const Vec2 start = firstItem();
  MouseDown(start);
  for (int i = 1; i <= 6; ++i) MouseMove(start + Vec2{0, 20.f * i});
  Queue(RawInputEvent::Type::MouseUp, start + Vec2{0, 120});
  Frame();
  const float released = offsetY();
  const float speed = scroll_->velocity.y;
  EXPECT_GT(speed, 500);  // 40 units a frame at 60 frames a second, smoothed

  eng_.RunFor(0.5);
  EXPECT_GT(offsetY(), released + 50);           // kept moving
  // After half a second 0.135^0.5, about 0.37, of the speed is left.
  EXPECT_LT(scroll_->velocity.y, speed * 0.5f);  // 0.135 per second: well below half after 0.5 s
  eng_.RunFor(5);
  // Exactly zero, since decay by a factor alone would leave a creeping remainder and the list
  // would not come to rest.
  EXPECT_EQ(scroll_->velocity.y, 0);
  const float rest = offsetY();
  Frame(10);
  EXPECT_EQ(offsetY(), rest);
}

TEST_F(ScrollTest, ElasticContentPulledPastTheTopSpringsBack) {
  const Vec2 start = firstItem();
  MouseDown(start);
  for (int i = 1; i <= 10; ++i) MouseMove(start - Vec2{0, 30.f * i});
  // 300 pixels of pull (600 units less the threshold) stretch much less than that.
  const float pulled = offsetY();
  // A negative offset is a pull past the top. The range is wide because the test fixes the
  // resistance and not its formula.
  EXPECT_LT(pulled, -50);
  EXPECT_GT(pulled, -400);
  MouseUp(start - Vec2{0, 300});
  eng_.RunFor(0.2);
  // Both values are negative, so greater means closer to the edge: from -200 the content must have
  // passed -100.
  EXPECT_GT(offsetY(), pulled * 0.5f);  // well on its way back
  eng_.RunFor(1.5);
  EXPECT_NEAR(offsetY(), 0, 0.5f);
  EXPECT_EQ(scroll_->velocity.y, 0);
}

TEST_F(ScrollTest, ClampedContentStopsAtTheEdge) {
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  // The viewport's centre falls in the 40-unit gap between the columns, so these drags begin on no
  // item.
  const Vec2 middle = CentreOf(scroll_->gameObject());
  MouseDrag(middle, middle - Vec2{0, 300}, 10);
  EXPECT_NEAR(offsetY(), 0, 1e-3f);
  // The first of four 87.5-pixel moves is spent crossing the threshold, so a drag gives 3 × 87.5 ×
  // 2 = 525 units. Two make 1050, and the motion left after release covers the remaining 130.
  MouseDrag(middle, middle + Vec2{0, 350}, 4);
  MouseDrag(middle, middle + Vec2{0, 350}, 4);
  eng_.RunFor(3);
  EXPECT_NEAR(offsetY(), 1980 - 800, 1e-2f);
}

TEST_F(ScrollTest, WheelScrollsAndValueChangedReportsThePosition) {
  int changes = 0;
  Vec2 last;
  scroll_->onValueChanged.AddListener([&](Vec2 p) {
    ++changes;
    last = p;
  });
  Wheel(firstItem(), -2);  // towards the player: further down the list
  Frame();
  EXPECT_NEAR(offsetY(), 2 * scroll_->scrollSensitivity, 1e-3f);
  EXPECT_GE(changes, 1);
  // Two steps move 120 of the 1180 units of range, so the reported y is about 0.898.
  EXPECT_NEAR(last.y, 1 - 120.f / 1180.f, 1e-3f);
  const int before = changes;
  Frame(5);
  EXPECT_EQ(changes, before);  // nothing moves, nothing is raised
}

TEST_F(ScrollTest, ASmallerContentRestsAtTheTop) {
  // Four items leave two rows, 380 units in an 800-unit viewport, so there is no range to scroll
  // and any drag has to spring back.
  for (int i = 4; i < 20; ++i) content()->gameObject()->child(i)->SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(content()->rect().height, 2 * 180 + 20);
  const Vec2 start = firstItem();
  MouseDrag(start, start + Vec2{0, 150}, 5);
  eng_.RunFor(2);
  EXPECT_NEAR(offsetY(), 0, 0.5f);
}

class TouchScrollTest : public ScrollTest {
 protected:
  TouchScrollTest() : ScrollTest(true) {}
};

TEST_F(TouchScrollTest, OnlyTheFirstFingerDragsTheList) {
  // Both points are taken before the list moves. The second is 100 pixels lower, which is one
  // 200-unit row pitch.
  const Vec2 a = firstItem(), b = firstItem() + Vec2{0, -100};
  Queue(RawInputEvent::Type::TouchDown, a, 0);
  Frame();
  for (int i = 1; i <= 5; ++i) {
    Queue(RawInputEvent::Type::TouchMove, a + Vec2{0, 20.f * i}, 0);
    Frame();
  }
  const float afterFirst = offsetY();
  EXPECT_GT(afterFirst, 100);
  Queue(RawInputEvent::Type::TouchDown, b, 1);
  Frame();
  // The second finger moves against the first, which holds still, so any pull on the list by it
  // would show in the offset.
  for (int i = 1; i <= 5; ++i) {
    Queue(RawInputEvent::Type::TouchMove, b - Vec2{0, 20.f * i}, 1);
    Frame();
  }
  EXPECT_NEAR(offsetY(), afterFirst, 1);
  Queue(RawInputEvent::Type::TouchUp, b, 1);
  Queue(RawInputEvent::Type::TouchUp, a, 0);
  Frame(2);
  EXPECT_FALSE(scroll_->dragging());
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace ui_test
