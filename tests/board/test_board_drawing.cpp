#include <gtest/gtest.h>

#include "board_fixture.h"

namespace board_test {
namespace {

// What the board looks like on the screen: layers in their order, the
// numbers over the cover and the highlight, error marks over everything.
class DrawingTest : public BoardTest {
 protected:
  void SetUp() override {
    canvas_->SetActive(false);  // the board alone
    Tab::tab_hl1 = Tab::tab_hl2 = {0.6f, 0.9f, 0.6f, 1};
    Drawing drawing;
    for (int row = 0; row < 10; ++row) drawing.rows.push_back("RRRRRBBBBB");
    Open("halves", drawing);  // red 1 on the left, blue 2 on the right
  }
  Color32 PixelAt(const Texture& frame, const Tab* tab, Vec2 offset = {}) const {
    const Vec2 p = ScreenOf(tab) + offset;
    return frame.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Dark pixels (a number's ink) within the middle of a cell.
  int InkIn(const Texture& frame, const Tab* tab) const {
    const Vec2 c = ScreenOf(tab);
    const int half =
        static_cast<int>(mCam_->WorldToScreenPoint({Tab::scale * 0.3f, 0}).x - mCam_->WorldToScreenPoint({0, 0}).x);
    int ink = 0;
    for (int dx = -half; dx <= half; ++dx) {
      for (int dy = -half; dy <= half; ++dy) {
        const Color32 p = frame.GetPixel32(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
        if (p.r + p.g + p.b < 200) ++ink;
      }
    }
    return ink;
  }
  static Color32 Of(Color c) { return Color32::From(c); }
};

TEST_F(DrawingTest, ZoomedOutTheCellsShowTheirGreyCoverOrTheHighlightAndNoNumbers) {
  const Texture frame = Render();
  const Tab* red = CellAt(2, 5);
  const Tab* blue = CellAt(7, 5);
  EXPECT_EQ(PixelAt(frame, red), Of(Tab::tab_hl1)) << "number 1 is selected";
  EXPECT_EQ(PixelAt(frame, blue), Of(blue->tab_noColor()));
  EXPECT_EQ(InkIn(frame, red), 0);
  EXPECT_EQ(InkIn(frame, blue), 0);
}

TEST_F(DrawingTest, ZoomedInEveryUnpaintedCellInViewShowsItsNumber) {
  Select(1);
  CellAt(3, 5)->Draw();
  slider_->SetValue(1);
  Frame();
  const Texture frame = Render();
  EXPECT_GT(InkIn(frame, CellAt(2, 5)), 0) << "over the highlight";
  EXPECT_GT(InkIn(frame, CellAt(7, 5)), 0) << "over the white cover";
  EXPECT_EQ(InkIn(frame, CellAt(3, 5)), 0) << "a painted cell has no number";
  EXPECT_EQ(PixelAt(frame, CellAt(3, 5), {0, 0}), Of(kRed));
  EXPECT_EQ(PixelAt(frame, CellAt(7, 5), {4, -12}), Of(kWhite)) << "the cover faded to white";
}

TEST_F(DrawingTest, AnErrorMarkTintsTheCellInTheSelectedColour) {
  Select(1);
  Tab* blue = CellAt(7, 5);
  blue->Draw();
  const Texture frame = Render();
  const Color32 under = Of(blue->tab_noColor()), marked = PixelAt(frame, blue);
  EXPECT_NEAR(marked.r, (under.r + 255) / 2, 2);
  EXPECT_NEAR(marked.g, under.g / 2, 2);
  EXPECT_NEAR(marked.b, under.b / 2, 2);
  // The mark covers the whole cell, its line included (the one along its
  // left side: a line lies in the cell after it).
  const float edge = mCam_->WorldToScreenPoint({Tab::scale * 0.48f, 0}).x - mCam_->WorldToScreenPoint({0, 0}).x;
  EXPECT_GT(PixelAt(frame, blue, {-edge, 0}).r, 180);
}

}  // namespace
}  // namespace board_test
