// Start-up, footer tabs, works and creations, leaving a challenge.
#include "library/main_controller.h"

void MainController::Start() {}
void MainController::Update() {}
void MainController::SureToLeaveImage() {}
void MainController::CloseWantToLeaveImagePanel() {}
void MainController::OnTabClick(int) {}
void MainController::SetFooterActive(int) {}
void MainController::DoTab(int) {}
void MainController::LayoutGrids() {}
void MainController::OnLibraryItemClicked(LibraryItem*) {}
void MainController::AcceptPolice() {}
void MainController::SetPrivaPolicyAndRulesPanel() {}
void MainController::SetPrivatePolicy() {}
void MainController::SetRulesUsing() {}
void MainController::SetStarsPanel() {}
void MainController::OpenMyUrl(const std::string&) {}
void MainController::CloseBanner() {}
void MainController::OnBuiltInBannerTap() {}
void MainController::OnMyJobClick() {}
void MainController::OnMakeTabClick() {}
void MainController::OnMakeButtonClick() {}
void MainController::OnBackFromCreateScreen() {}
