/*
 * Drives the palette's paged strip with queued mouse events and stepped frames, then checks which
 * page it settles on and what it reports. PagingTest hangs dots, a page name and a callback on the
 * shared scroll_, and SwipeTest runs a table of gestures through the same drag helper. Input is
 * queued first and followed by a frame, so each Queue is paired with a Frame. PageIndicatorTest
 * leaves that setup out and attaches a PageDots row to scroll_, varying the page count through
 * InitPoints.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/page_dots.h"
#include "palette_fixture.h"

namespace controls_test {
namespace {

// Three pages of a strip 300 units wide (page k at normalised position
// k / 2), with a dot per page and a page name.
class PagingTest : public PaletteTest {
 protected:
  // Load comes last, so the dots, the label and the callback are in place before the strip is
  // filled. The 21 colours make three pages of 7.
  PagingTest() {
    for (int k = 0; k < 3; ++k)
      dots_.push_back(UiBuilder::Child(bar_->gameObject(), "Dot", UiLayout::Centered({8, 8}))->gameObject());
    scroll_->indicators = dots_;
    scroll_->tabName = UiBuilder::AddText(bar_->gameObject(), "PageName", UiLayout::Centered({200, 40}), "");
    scroll_->tabNamePrefix = "Page ";
    scroll_->onPageChanged = [this](int page) { changes_.push_back(page); };
    Load(Colours(21), Layout(300, 7, 3));
  }

  // Drags across the strip by `units` canvas units in `frames` steps, then lifts.
  void DragStrip(float units, int frames) {
    // Presses on a button of the current page, so the drag has to win over the button under the
    // pointer. One canvas unit is half a pixel here: 60 units move the pointer 30 pixels.
    const Vec2 from = CentreOf(FirstButtonOnPage(scroll_->index));
    const float pixels = units * 0.5f;
    Queue(RawInputEvent::Type::MouseDown, from);
    Frame();
    // One move per frame makes `frames` set the speed: 60 units in 3 frames is 20 units a frame.
    // The last step lands exactly on the release point, so lifting adds no movement.
    for (int i = 1; i <= frames; ++i) {
      Queue(RawInputEvent::Type::MouseMove, from + Vec2{pixels * i / frames, 0});
      Frame();
    }
    Queue(RawInputEvent::Type::MouseUp, from + Vec2{pixels, 0});
    Frame();
  }
  // The cap of 1200 frames lets a glide that never ends fail the caller's check on lerp instead of
  // hanging the run.
  void SettleGlide() {
    for (int i = 0; i < 1200 && scroll_->lerp; ++i) Frame();
  }
  // Buttons are numbered from 1 with 7 to a page, so page 2 starts at button 15.
  GameObject* FirstButtonOnPage(int page) const { return ButtonNumber(page * 7 + 1)->gameObject(); }

  std::vector<GameObject*> dots_;
  std::vector<int> changes_;
};

TEST_F(PagingTest, PagesSitAtEvenStepsAndJumpsLandAtOnce) {
  EXPECT_EQ(scroll_->points, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_FLOAT_EQ(scroll_->stepSize, 0.5f);

  // SetPage jumps: with no frame run, the position is already 1 and no glide is pending. The label
  // counts from one, so index 2 reads "Page 3".
  scroll_->SetPage(2);
  EXPECT_FALSE(scroll_->lerp);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 1, 1e-4f);
  EXPECT_EQ(scroll_->tabName->text(), "Page 3");
  EXPECT_FALSE(dots_[0]->activeSelf());
  EXPECT_TRUE(dots_[2]->activeSelf());

  scroll_->SetPage(7);  // clamped
  EXPECT_EQ(scroll_->index, 2);
  scroll_->SetPage(-1);
  EXPECT_EQ(scroll_->index, 0);
  // The callback reports the clamped page, 0, not the -1 that was asked for.
  EXPECT_EQ(changes_.back(), 0);
}

TEST_F(PagingTest, ASinglePageSitsAtZero) {
  // An even step of 1 / (pages - 1) has no value for one page, so the single point must be set to
  // 0 on its own.
  scroll_->InitPoints(1);
  EXPECT_EQ(scroll_->points, std::vector<float>{0});
  scroll_->SetPage(1);
  EXPECT_EQ(scroll_->index, 0);
}

// One gesture and the page it must end on. A page is 300 units wide: slow drags of 210 and 180
// units (0.7 and 0.6 of a page) turn it and 90 (0.3) does not, while a fling of 60 (0.2) turns it
// by speed alone.
struct SwipeCase {
  const char* name;
  int startPage;
  float units;  // positive: the strip moves right, towards earlier pages
  int frames;
  int endPage;
};

class SwipeTest : public PagingTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, EndsOnThePageTheGestureChose) {
  const SwipeCase& c = GetParam();
  scroll_->SetPage(c.startPage);
  // Drops the report made by SetPage, so what is found below comes from the gesture. A report is
  // expected even when the strip returns to the page it started from.
  changes_.clear();
  DragStrip(c.units, c.frames);
  // Checked before the glide has settled: the page is chosen on release, not when the strip
  // arrives there.
  EXPECT_EQ(scroll_->index, c.endPage);
  ASSERT_FALSE(changes_.empty());
  EXPECT_EQ(changes_.back(), c.endPage);
  EXPECT_TRUE(dots_[c.endPage]->activeSelf());

  SettleGlide();
  EXPECT_FALSE(scroll_->lerp);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), scroll_->points[c.endPage], 1e-3f);
  // It stays there: no inertia left over from the flick.
  Frame(30);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), scroll_->points[c.endPage], 1e-3f);
}

// Fast: 20 units a frame (1200 units/s). Slow: 1 unit a frame (60 units/s).
INSTANTIATE_TEST_SUITE_P(Gestures, SwipeTest,
                         ::testing::Values(SwipeCase{"FlingBackOnTheFirstPageStays", 0, 60, 3, 0},
                                           SwipeCase{"FlingForwardTurnsOnePage", 0, -60, 3, 1},
                                           SwipeCase{"FlingBackTurnsOnePage", 2, 60, 3, 1},
                                           SwipeCase{"SlowDragPastHalfwayGoesOn", 1, -210, 210, 2},
                                           SwipeCase{"SlowDragShortOfHalfwayReturns", 1, -90, 90, 1},
                                           SwipeCase{"SlowDragBackPastHalfway", 1, 180, 180, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagingTest, DraggingAgainStopsTheGlide) {
  DragStrip(-60, 3);
  // Without a glide under way the later check on lerp would pass for nothing.
  ASSERT_TRUE(scroll_->lerp);
  Queue(RawInputEvent::Type::MouseDown, CentreOf(FirstButtonOnPage(0)));
  Frame();
  // A move of 20 pixels, 40 units, turns the press into a drag, and lerp is checked only after it.
  Queue(RawInputEvent::Type::MouseMove, CentreOf(FirstButtonOnPage(0)) + Vec2{-20, 0});
  Frame();
  EXPECT_FALSE(scroll_->lerp);
  Queue(RawInputEvent::Type::MouseUp, CentreOf(FirstButtonOnPage(0)));
  Frame();
}

TEST_F(PagingTest, PagesScaleWhenTheSceneAsksForIt) {
  scroll_->scaleItem.enabled = true;
  // Scaling is switched on first, so this jump already applies it: the current page stands at 1.2
  // and the others at 1.
  scroll_->SetPage(1);
  const std::vector<GameObject*> pages = Pages();
  EXPECT_FLOAT_EQ(pages[1]->transform().localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(pages[0]->transform().localScale.x, 1);

  scroll_->MoveToPage(2);
  EXPECT_FLOAT_EQ(pages[2]->transform().localScale.x, 1);  // tweened, not at once
  // The tween must be over within 0.35 seconds, with the old page back at 1 as well as the new one
  // grown.
  eng_.RunFor(0.35);
  EXPECT_FLOAT_EQ(pages[2]->transform().localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(pages[1]->transform().localScale.x, 1);
}

// The board screen's page indicator under a palette 1080 units wide (the
// whole 540-pixel screen): it must fit the screen and show the current page
// for a palette of any size.
class PageIndicatorTest : public PaletteTest, public ::testing::WithParamInterface<int> {
 protected:
  PageIndicatorTest() {
    RectTransform* row =
        UiBuilder::Child(bar_->gameObject(), "PageDots",
                         UiLayout{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 30}});
    dots_ = row->gameObject();
    dots_->AddComponent<PageDots>()->pager = scroll_;
  }

  // Collects the visible descendants depth first. A hidden or dying object is skipped with its
  // whole subtree, and the starting object itself is not added, so the stretched row is not held
  // to the screen margin.
  static void Shown(GameObject* object, std::vector<GameObject*>& into) {
    for (const auto& child : object->children()) {
      if (child->destroyPending() || !child->activeSelf()) continue;
      into.push_back(child.get());
      Shown(child.get(), into);
    }
  }

  GameObject* dots_ = nullptr;
};

TEST_P(PageIndicatorTest, FitsTheScreenAndShowsTheCurrentPage) {
  const int pages = GetParam();
  // First, middle and last page; with two pages the last one is simply tried twice.
  for (const int page : {0, pages / 2, pages - 1}) {
    scroll_->InitPoints(pages);
    scroll_->SetPage(page);
    Frame(2);
    std::vector<GameObject*> shown;
    Shown(dots_, shown);
    ASSERT_FALSE(shown.empty()) << "an indicator of " << pages << " pages";
    for (GameObject* part : shown) {
      const Rect at = part->GetComponent<RectTransform>()->screenRect();
      EXPECT_GE(at.x, 8) << part->name() << " of " << pages << " pages";
      EXPECT_LE(at.xMax(), 540 - 8) << part->name() << " of " << pages << " pages";
    }
    // Either the current page's dot is lit, or the page is written out.
    const std::string written = std::to_string(page + 1) + " / " + std::to_string(pages);
    // The current page's dot or a matching counter adds 1 and a wrong dot adds 100, so the sum is
    // 1 only for exactly one correct sign. Nothing shown gives 0, dot and counter together 2, a
    // second lit dot 101.
    int lit = 0, counters = 0;
    for (GameObject* part : shown) {
      if (const Text* text = part->GetComponent<Text>()) counters += text->text() == written;
    }
    for (size_t k = 0; k < scroll_->indicators.size(); ++k) {
      if (scroll_->indicators[k]->activeInHierarchy()) lit += k == static_cast<size_t>(page) ? 1 : 100;
    }
    EXPECT_EQ(lit + counters, 1) << "page " << page + 1 << " of " << pages;
  }
}

// The margins leave 524 pixels, about half a pixel a dot at 1000 pages, so large palettes need the
// written form, such as "501 / 1000".
INSTANTIATE_TEST_SUITE_P(Palettes, PageIndicatorTest, ::testing::Values(2, 7, 12, 15, 16, 36, 43, 143, 1000));

}  // namespace
}  // namespace controls_test
