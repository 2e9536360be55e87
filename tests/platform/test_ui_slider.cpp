/*
 * Presses, drags and sets a slider and checks its value, the change events and where the fill and
 * handle end up. Pointer positions come from At(), which turns a fraction of the track into a
 * window pixel; the slider turns that back into a value in 0 to 10. values_ collects what the
 * listener receives, so tests can tell how often a change was raised as well as the final value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "test_ui_harness.h"

namespace ui_test {
namespace {

// A 800-unit track (400 pixels, from x = 70 to 470) with a fill and a handle.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    Image* background = UiBuilder::AddImage(root(), "Slider", UiLayout::Centered({800, 60}), Color::Hex(0xDDDDDD));
    slider_ = background->gameObject()->AddComponent<Slider>();
    // The fill and handle areas both stretch over the whole track, so a given fraction lies at the
    // same pixel in each.
    RectTransform* fillArea = UiBuilder::Child(background->gameObject(), "FillArea", UiLayout::Stretch());
    slider_->fillRect =
        UiBuilder::AddImage(fillArea->gameObject(), "Fill", UiLayout::Stretch(), Color::Hex(0x33AA55))->rectTransform();
    RectTransform* handleArea = UiBuilder::Child(background->gameObject(), "HandleArea", UiLayout::Stretch());
    slider_->handleRect =
        UiBuilder::AddImage(handleArea->gameObject(), "Handle", UiLayout::Centered({40, 80}), Color::White())
            ->rectTransform();
    slider_->SetRange(0, 10);
    // Added after the range is set, so values_ starts empty for the tests.
    slider_->onValueChanged.AddListener([this](float v) { values_.push_back(v); });
    Frame();
  }
  // Fractions above 1 are allowed and lie beyond the end of the track: 1.5 gives x = 670.
  static Vec2 At(float fraction) { return {70 + 400 * fraction, 480}; }

  Slider* slider_ = nullptr;
  std::vector<float> values_;
};

TEST_F(SliderTest, PressOnTheTrackSetsTheValueAndRaisesOnce) {
  MouseDown(At(0.75f));
  EXPECT_NEAR(slider_->value(), 7.5f, 1e-3f);
  MouseUp(At(0.75f));
  Frame(3);
  ASSERT_EQ(values_.size(), 1u);
  EXPECT_NEAR(values_[0], 7.5f, 1e-3f);
  // The fill ends and the handle sits where the value is.
  EXPECT_NEAR(slider_->fillRect->screenRect().xMax(), At(0.75f).x, 1e-2f);
  EXPECT_NEAR(slider_->handleRect->screenRect().center().x, At(0.75f).x, 1e-2f);

  Click(At(0.75f));  // the same value again raises nothing
  EXPECT_EQ(values_.size(), 1u);
}

TEST_F(SliderTest, DraggingFollowsThePointerFromTheFirstPixelAndClamps) {
  slider_->SetWholeNumbers(true);
  MouseDown(At(0.2f));
  EXPECT_EQ(slider_->value(), 2);
  MouseMove(At(0.2f) + Vec2{2, 0});  // well under the drag threshold
  // 0.61 of the range is 6.1, which rounds to 6.
  MouseMove(At(0.61f));
  EXPECT_EQ(slider_->value(), 6);
  MouseMove(At(1.5f));
  EXPECT_EQ(slider_->value(), 10);
  MouseUp(At(1.5f));
  // The two-pixel move gave 2.05, which rounds back to 2 and so raised nothing.
  EXPECT_EQ(values_, (std::vector<float>{2, 6, 10}));
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotMakeItJump) {
  slider_->SetValue(5);
  values_.clear();
  // The handle is 20 pixels wide, so 8 pixels off its centre is still on it. Taken as a track
  // position, that point would read 5.2.
  const Vec2 offCentre = slider_->handleRect->screenRect().center() + Vec2{8, 0};
  MouseDown(offCentre);
  EXPECT_EQ(slider_->value(), 5);
  MouseMove(offCentre + Vec2{40, 0});  // 40 pixels are a tenth of the track
  EXPECT_NEAR(slider_->value(), 6, 1e-3f);
  MouseUp(offCentre + Vec2{40, 0});
}

TEST_F(SliderTest, ReversedAndVerticalDirections) {
  slider_->SetDirection(Slider::Direction::RightToLeft);
  Click(At(0.25f));
  EXPECT_NEAR(slider_->value(), 7.5f, 1e-3f);
  // Right to left, the fill grows from the right edge, so its left edge follows the value.
  EXPECT_NEAR(slider_->fillRect->screenRect().x, At(0.25f).x, 1e-2f);

  slider_->gameObject()->GetComponent<RectTransform>()->sizeDelta = {60, 800};
  slider_->SetDirection(Slider::Direction::BottomToTop);
  // The track is now 400 pixels tall from y = 280, and 380 is a quarter of the way up.
  Click({270, 480 - 200 + 100});  // a quarter of the way up
  EXPECT_NEAR(slider_->value(), 2.5f, 1e-3f);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointerButNotCode) {
  slider_->SetInteractable(false);
  MouseDrag(At(0.1f), At(0.9f), 4);
  EXPECT_EQ(slider_->value(), 0);
  slider_->SetValue(3);
  // The earlier drag left no entry; SetValue() raises even while the slider is not interactable.
  EXPECT_EQ(values_, (std::vector<float>{3}));
  slider_->SetValueWithoutNotify(4);
  EXPECT_EQ(slider_->value(), 4);
  EXPECT_EQ(values_.size(), 1u);
}

}  // namespace
}  // namespace ui_test
