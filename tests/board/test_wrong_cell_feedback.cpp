// A wrong cell is heard (the error sound) and on a phone felt (a short
// vibration), at a pace a drag across many wrong cells cannot overrun.
#include "app/marked_cell_highlight.h"
#include "app/wrong_tap_feedback.h"
#include "board/board_fixture.h"
#include "platform/device/vibration.h"

namespace board_test {
namespace {

// Numbers: R 1, K 2, Y 3, B 4, G 5 (columns from the left, each bottom-up).
const Drawing kFive{{"RBG", "KYR", "RRR"}};

class WrongCellTest : public BoardTest {
 protected:
  explicit WrongCellTest(bool mobile = false) : BoardTest(mobile) {}
  void SetUp() override {
    Open("five", kFive);
    Vibration::ResetRequests();
    feedback_ = paintSound_->gameObject()->GetComponent<WrongTapFeedback>();
    ASSERT_NE(feedback_, nullptr);
    ASSERT_NE(feedback_->errorSound, nullptr);
  }
  bool ErrorSounds() const { return !Playing(feedback_->errorSound).empty(); }
  WrongTapFeedback* feedback_ = nullptr;
};

class PhoneWrongCellTest : public WrongCellTest {
 protected:
  PhoneWrongCellTest() : WrongCellTest(true) {}
};

TEST_F(WrongCellTest, AWrongTapSoundsButARightOneDoesNot) {
  Select(3);
  CellAt(1, 1)->Draw();  // yellow: right
  EXPECT_FALSE(ErrorSounds());
  Tap(CellAt(2, 2));  // green: wrong
  EXPECT_TRUE(CellAt(2, 2)->failedIs);
  EXPECT_TRUE(ErrorSounds());
  EXPECT_EQ(Vibration::requests(), 0) << "a desktop does not vibrate";
}

TEST_F(WrongCellTest, NoErrorSoundWithSoundSwitchedOff) {
  sound_->SetEnabled(false);
  Select(3);
  Tap(CellAt(2, 2));
  EXPECT_TRUE(CellAt(2, 2)->failedIs);
  EXPECT_FALSE(ErrorSounds());
}

TEST_F(PhoneWrongCellTest, APhoneVibratesOncePerPaceAndNotWhenSwitchedOff) {
  Select(3);
  CellAt(2, 2)->Draw();
  CellAt(0, 1)->Draw();  // at once: within the pace
  EXPECT_EQ(Vibration::requests(), 1);
  EXPECT_TRUE(ErrorSounds());
  Wait(0.3);
  CellAt(0, 0)->Draw();
  EXPECT_EQ(Vibration::requests(), 2);

  PlayerPrefs::SetInt("vibration_enabled", 0);
  Wait(0.3);
  CellAt(2, 2)->Draw();
  Select(4);
  CellAt(2, 2)->Draw();  // renewed with another number
  EXPECT_EQ(Vibration::requests(), 2);
}

TEST_F(WrongCellTest, AMarkedCellOfTheSelectedNumberStaysHighlighted) {
  MarkedCellHighlight* marked = boardObject_->GetComponent<MarkedCellHighlight>();
  ASSERT_NE(marked, nullptr);
  Select(3);
  CellAt(2, 2)->Draw();  // green, marked yellow
  Frame();
  EXPECT_EQ(marked->shownCells(), 0) << "yellow is selected: the mark is only a mark";
  Select(5);
  Frame();
  EXPECT_EQ(marked->shownCells(), 1) << "green is selected: the marked green cell is highlighted over its mark";
  CellAt(2, 2)->Draw();  // painted right
  Frame();
  EXPECT_EQ(marked->shownCells(), 0);
}

}  // namespace
}  // namespace board_test
