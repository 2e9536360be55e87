#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "library/main_controller.h"
#include "services/shown.h"

namespace controls_test {
namespace {

// The board screen's event surface with the application controller beside
// the board, for the first-gesture reward.
class SurfaceTest : public CameraTest {
 protected:
  GameObject* Surface() { return surface_; }

  // What a cell does when it is held past 0.3 s without a pan.
  void StartDragPainting() {
    controller_->isDragDisable = true;
    StateOfGame::continDraw = true;
  }
};

TEST_F(SurfaceTest, LiftingTheFingerEndsDragPaintingAndRewardsTheFirstOne) {
  Down(kScreenCentre);
  StartDragPainting();
  MoveInSteps(kScreenCentre, kScreenCentre + Vec2{120, 0}, 10);
  EXPECT_FALSE(controller_->isDrag);  // painting, not panning
  Up(kScreenCentre + Vec2{120, 0});

  EXPECT_FALSE(StateOfGame::continDraw);
  EXPECT_FALSE(controller_->isDragDisable);
  EXPECT_EQ(PlayerPrefs::GetInt("GetIt"), 1);
  // The reward's notice covers the board until the player closes it.
  ASSERT_TRUE(Shown::Is(MainController::inst->toolParts.bonusBombsPanel));
  MainController::inst->CloseBonusBombsPanel();
  // Panning works again with the next drag.
  Down(kScreenCentre);
  MoveInSteps(kScreenCentre, kScreenCentre + Vec2{120, 0}, 10);
  EXPECT_TRUE(controller_->isDrag);
  Up(kScreenCentre + Vec2{120, 0});
  EXPECT_FALSE(controller_->isDrag);
}

TEST_F(SurfaceTest, TapsAndPansEarnNoReward) {
  Down(kScreenCentre);
  Up(kScreenCentre);
  Down(kScreenCentre);
  MoveInSteps(kScreenCentre, kScreenCentre + Vec2{120, 0}, 10);
  Up(kScreenCentre + Vec2{120, 0});
  EXPECT_FALSE(PlayerPrefs::HasKey("GetIt"));
}

// Panning blocked by the completion, then a release: the block ends.
TEST_F(SurfaceTest, AReleaseUnblocksPanningWithoutDragPainting) {
  controller_->isDragDisable = true;
  Down(kScreenCentre);
  Up(kScreenCentre);
  EXPECT_FALSE(controller_->isDragDisable);
  EXPECT_FALSE(PlayerPrefs::HasKey("GetIt"));
}

// The last cell painted under the finger hides the surface before the
// finger lifts: the gesture ends there, reward included.
TEST_F(SurfaceTest, SwitchingTheSurfaceOffMidGestureEndsItAndStillRewards) {
  Down(kScreenCentre);
  StartDragPainting();
  MoveInSteps(kScreenCentre, kScreenCentre + Vec2{120, 0}, 4);
  Surface()->SetActive(false);
  EXPECT_FALSE(StateOfGame::continDraw);
  EXPECT_FALSE(controller_->isDragDisable);
  EXPECT_EQ(PlayerPrefs::GetInt("GetIt"), 1);
  Up(kScreenCentre + Vec2{120, 0});
  EXPECT_FALSE(StateOfGame::continDraw) << "the lift changes nothing more";
}

}  // namespace
}  // namespace controls_test
