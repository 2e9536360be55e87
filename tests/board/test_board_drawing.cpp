#include <gtest/gtest.h>

#include "board/error_mark_look.h"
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
  float CellHalf() const {
    return mCam_->WorldToScreenPoint({Tab::scale * 0.5f, 0}).x - mCam_->WorldToScreenPoint({0, 0}).x;
  }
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

// Zoomed out the layers draw a texel a cell: the mark is its shade of the
// selected colour over the whole cell, its line included. (Its frame, close
// up, is checked on every shipped colour in test_error_marks.cpp.)
// Zoomed out, with cells large enough for it: a frame in the shade, thinly inside.
TEST_F(DrawingTest, AnErrorMarkShadesTheCellInTheSelectedColour) {
  Select(1);
  Tab* blue = CellAt(7, 5);
  blue->Draw();
  const Texture frame = Render();
  const Color32 shade = ErrorMarkLook::MarkColour(kRed, blue->tab_noColor());
  EXPECT_GT(shade.r, shade.g + 100) << "a shade of red";
  EXPECT_EQ(PixelAt(frame, blue, {-CellHalf() * 0.96f, 0}), shade) << "over the line along its left side";
  const Color32 inside = PixelAt(frame, blue);
  EXPECT_NE(inside, shade) << "the frame holds the shade, the inside only a trace of it";
  EXPECT_NE(inside, Of(blue->tab_noColor()));
  EXPECT_GT(inside.r, inside.b) << "reddened";
}

}  // namespace
}  // namespace board_test
