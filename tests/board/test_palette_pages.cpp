// A palette of many pages on the game's own board screen: every colour has
// its button from the start, and a page shows its buttons' numbers, colours,
// progress and done marks whenever it is in view, however it got there.
#include "board/board_fixture.h"
#include "controls/colour_progress.h"
#include "controls/snap_scroll_rect.h"

namespace board_test {
namespace {

constexpr int kColours = 40;  // six pages of seven on a portrait screen

Color ColourNumber(int i) {
  return Color32{static_cast<uint8_t>(i * 6), static_cast<uint8_t>(255 - i * 6), static_cast<uint8_t>((i * 37) & 255),
                 255}
      .ToColor();
}

class PalettePagesTest : public BoardTest {
 protected:
  // Cells numbered in scan order, so cell i (while i < 40) is colour number i + 1.
  void OpenManyColours() {
    constexpr int kSide = 7;
    Texture colour(kSide, kSide), grey(kSide, kSide);
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        const Color c = ColourNumber((x * kSide + y) % kColours);
        colour.SetPixel(x, y, c);
        grey.SetPixel(x, y, GreyOf(c));
      }
    }
    StateOfGame::coloredSprite = ThroughPng(colour, folder_ / "colour_many.png");
    StateOfGame::noColoredSprite = ThroughPng(grey, folder_ / "grey_many.png");
    StateOfGame::libObjName = "many";
    cameraObject_->SetActive(true);
    boardObject_->SetActive(true);
    Frame();
  }

  SnapScrollRect* Pager() const { return palette_->myScrollView; }
  ButtonId* Number(int n) const { return palette_->numMyButtons[n - 1]; }

  // The buttons whose square overlaps the strip's window, and whether each
  // has what it shows.
  std::vector<ButtonId*> ButtonsInView() const {
    const Rect view = Pager()->gameObject()->GetComponent<RectTransform>()->canvasRect();
    std::vector<ButtonId*> shown;
    for (ButtonId* button : palette_->numMyButtons) {
      const Rect r = button->gameObject()->GetComponent<RectTransform>()->canvasRect();
      if (r.xMax() > view.x && r.x < view.xMax()) shown.push_back(button);
    }
    return shown;
  }
  void ExpectEveryButtonInViewDrawn(const std::string& when) const {
    const std::vector<ButtonId*> shown = ButtonsInView();
    ASSERT_FALSE(shown.empty()) << when;
    for (ButtonId* button : shown) {
      ASSERT_NE(button->image, nullptr) << "number " << button->iD << " " << when;
      EXPECT_EQ(button->textId->text(), std::to_string(button->iD)) << when;
      EXPECT_EQ(button->image->color(), ColourNumber(button->iD - 1)) << when;
    }
  }
};

TEST_F(PalettePagesTest, EveryColourHasItsButtonAndEveryPageInViewIsDrawnWhileGlidingAndDragging) {
  OpenManyColours();
  ASSERT_EQ(palette_->numMyButtons.size(), static_cast<size_t>(kColours));
  for (int n = 1; n <= kColours; ++n) EXPECT_EQ(Number(n)->iD, n);
  ExpectEveryButtonInViewDrawn("when opened");

  // A key pick glides across four pages; every frame shows what it passes.
  Pager()->MoveToPage(5);
  for (int frame = 0; frame < 40; ++frame) {
    Frame();
    ExpectEveryButtonInViewDrawn("gliding, frame " + std::to_string(frame));
  }
  EXPECT_EQ(ButtonsInView().back()->iD, kColours);

  // A drag back towards the start.
  const Vec2 strip = Pager()->gameObject()->GetComponent<RectTransform>()->screenRect().center();
  Down(strip);
  for (int step = 1; step <= 6; ++step) {
    Move(strip + Vec2{step * 60.f, 0});
    ExpectEveryButtonInViewDrawn("dragging, step " + std::to_string(step));
  }
  Up(strip + Vec2{360, 0});
  Wait(1);
  ExpectEveryButtonInViewDrawn("after the drag");
}

// Numbers finished, painted, selected and counted before their page was
// ever shown look as they would had it been shown all along.
TEST_F(PalettePagesTest, APageFirstShownLateShowsWhatHappenedToItsNumbers) {
  OpenManyColours();
  palette_->NumberDone(29);            // number 30
  palette_->NumberProgress(30, 1, 4);  // number 31: three left
  Select(33);
  ASSERT_EQ(palette_->myScelection->gameObject()->parent(), Number(33)->gameObject());

  Pager()->MoveToPage(4);  // numbers 29 to 35
  Wait(1);
  ExpectEveryButtonInViewDrawn("on page 5");

  ButtonId* done = Number(30);
  EXPECT_TRUE(done->doneIs);
  EXPECT_TRUE(done->image_checked->gameObject()->activeSelf());
  EXPECT_FALSE(done->textId->gameObject()->activeSelf());
  EXPECT_FALSE(done->button->interactable());

  ColourProgress* ring = palette_->ProgressOf(30);
  EXPECT_FLOAT_EQ(ring->value(), 0.25f);
  EXPECT_FLOAT_EQ(ring->ring->fillAmount(), 0.25f);
  EXPECT_TRUE(ring->badge->activeSelf());
  EXPECT_EQ(ring->left->text(), "3");

  // The marker frames its button over the swatch and the number.
  GameObject* marker = palette_->myScelection->gameObject();
  EXPECT_EQ(marker->parent(), Number(33)->gameObject());
  EXPECT_GT(marker->siblingIndex(), Number(33)->image->gameObject()->siblingIndex());
  EXPECT_GT(marker->siblingIndex(), Number(33)->textId->gameObject()->siblingIndex());

  // And the buttons there take presses.
  Tap(Number(32)->gameObject()->GetComponent<RectTransform>()->screenRect().center());
  EXPECT_EQ(StateOfGame::selectId, 32);
  EXPECT_EQ(marker->parent(), Number(32)->gameObject());
}

}  // namespace
}  // namespace board_test
