// Play for every eye on the board: shapes on the numbers (palette and
// cells), the high-contrast highlight and error mark, larger numbers.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/number_labels.h"
#include "controls/button_id.h"
#include "services/number_symbols.h"
#include "services/play_options.h"

namespace board_test {
namespace {

// Numbers: R 1, K 2, Y 3, B 4, G 5 (columns from the left, each bottom-up).
const Drawing kFive{{"RBG", "KYR", "RRR"}};

class EveryEyeTest : public BoardTest {
 protected:
  void Reopen() {
    Leave();
    Open("five", kFive);
  }
  void ZoomIn() {
    slider_->SetValue(1);
    Frame(3);
  }
  NumberLabels* Labels() { return boardObject_->FindChild("Number Labels")->GetComponent<NumberLabels>(); }
};

TEST_F(EveryEyeTest, SymbolsShowOnTheSwatchesAndFaintlyInTheCellsOnlyWhenSwitchedOn) {
  Open("five", kFive);
  ZoomIn();
  const Texture plain = Render();
  for (ButtonId* button : palette_->numMyButtons) EXPECT_FALSE(button->symbol->gameObject()->activeSelf());

  PlayerPrefs::SetInt("symbols_enabled", 1);
  Reopen();
  ZoomIn();
  for (ButtonId* button : palette_->numMyButtons) {
    ASSERT_TRUE(button->symbol->gameObject()->activeSelf()) << button->iD;
    EXPECT_EQ(button->symbol->sprite().texture, NumberSymbols::Sprite(button->iD));
  }
  const Texture shaped = Render();
  // The cells' shapes change the board's pixels (between the palette bar,
  // whose swatches carry theirs strongly, and the top bar), and only a
  // little: they are faint.
  constexpr int kAbovePalette = 200, kBelowTopBar = 120;
  int changed = 0, strong = 0;
  for (int y = kAbovePalette; y < plain.height() - kBelowTopBar; ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      const Color32 a = plain.GetPixel32(x, y), b = shaped.GetPixel32(x, y);
      const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      changed += d > 6;
      strong += d > 3 * 140;
    }
  }
  EXPECT_GT(changed, 500);
  EXPECT_EQ(strong, 0);

  // A finished number's swatch shows its check mark instead.
  Select(3);
  CellAt(1, 1)->Draw();
  Frame();
  EXPECT_FALSE(palette_->numMyButtons[2]->symbol->gameObject()->activeSelf());
}

TEST_F(EveryEyeTest, HighContrastGivesAnAmberHighlightAndADarkErrorMark) {
  Open("five", kFive);
  Select(3);
  Tap(CellAt(2, 2));  // green: wrong
  EXPECT_FLOAT_EQ(CellAt(2, 2)->colorFail.a, 0.5f);

  PlayerPrefs::SetInt("high_contrast_enabled", 1);
  Reopen();
  Select(3);
  const Color32 shade = side_->hLtheMesh->color32At(0);
  EXPECT_EQ(shade.r, 255);
  EXPECT_LT(shade.b, 60);
  Tap(CellAt(2, 2));
  EXPECT_EQ(CellAt(2, 2)->colorFail, Tab::kContrastFail);
}

TEST_F(EveryEyeTest, LargerNumbersStillFitTheirCells) {
  Open("five", kFive);
  EXPECT_FLOAT_EQ(Labels()->size, NumberLabels::kDefaultSize);
  PlayerPrefs::SetInt("large_numbers_enabled", 1);
  Reopen();
  EXPECT_FLOAT_EQ(Labels()->size, NumberLabels::kDefaultSize * PlayOptions::kLargeNumberScale);
  EXPECT_LE(Labels()->size, NumberLabels::kFitWidth * Tab::scale) << "an em taller than the cell allows";
}

}  // namespace
}  // namespace board_test
