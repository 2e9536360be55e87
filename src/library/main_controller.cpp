#include "library/main_controller.h"

void MainController::Awake() {
  inst = this;
  isReplay = false;
}

void MainController::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void MainController::OnComplete(float, bool) {}
void MainController::CloseCompleteDialog() {}
void MainController::ShareCompleteGame() {}
void MainController::SetSureToRestartPanel() {}
void MainController::ReplayGame() {}
void MainController::SetRateUsPanel() {}
void MainController::LoveGame() {}
void MainController::HateGame() {}
void MainController::RateUsTap() {}
void MainController::OnPlayerGetIt() {}
void MainController::ChoseGameMusic() {}
void MainController::GotoMainScreen() {}
void MainController::OnMainBackClick() {}
engine::Routine MainController::WinEffects() { co_return; }
engine::Routine MainController::SSshare() { co_return; }
void MainController::ShowCompleteDialog(bool) {}
void MainController::CentreCamera() {}
