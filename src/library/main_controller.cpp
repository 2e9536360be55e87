#include "library/main_controller.h"

#include <limits>

#include "board/picture_pair.h"
#include "library/library_item.h"
#include "platform/core/log.h"
#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "services/c_utils.h"
#include "services/music.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/sound.h"
#include "services/state_of_game.h"
#include "services/timer.h"

namespace {

constexpr double kMusicChangeSeconds = 60;

}  // namespace

void MainController::Awake() {
  inst = this;
  BoardFlow::inst = this;
  BoardTools::inst = &tools_;
  isReplay = false;
  lastDeltaTime_ = std::numeric_limits<int>::min();
}

void MainController::OnDestroy() {
  if (inst == this) inst = nullptr;
  if (BoardFlow::inst == this) BoardFlow::inst = nullptr;
  if (BoardTools::inst == &tools_) BoardTools::inst = nullptr;
}

bool MainController::OpenedFromTile() const { return lItemBefore != nullptr; }

// A won challenge is an ordinary picture from then on.
bool MainController::PlayingChallenge() const {
  return openChallenge_ && !CUtils::GetBool(saved_state::ChallengeWonKey(openName_), false);
}

int MainController::ChallengeSeconds() const { return openChallenge_.value_or(0); }

std::string MainController::PlayedItemName() const { return openName_; }

void MainController::ShowChallengeStart() { Shown::Set(chalengePanel, true); }

// --- The completion flow -------------------------------------------------------

void MainController::OnComplete(float delay, bool canReplay) { completion_.OnComplete(delay, canReplay); }
void MainController::CloseCompleteDialog() { completion_.CloseCompleteDialog(); }
void MainController::ShareCompleteGame() { completion_.ShareCompleteGame(); }
void MainController::SetSureToRestartPanel() { completion_.SetSureToRestartPanel(); }
void MainController::ReplayGame() { completion_.ReplayGame(); }
void MainController::SetRateUsPanel() { completion_.SetRateUsPanel(); }
void MainController::LoveGame() { completion_.LoveGame(); }
void MainController::HateGame() { completion_.HateGame(); }
void MainController::RateUsTap() { completion_.RateUsTap(); }
engine::Routine MainController::WinEffects() { return completion_.WinEffects(); }
engine::Routine MainController::SSshare() { return completion_.SSshare(); }

void MainController::OnPlayerGetIt() { tools_.OnPlayerGetIt(); }
void MainController::SetBrushActive() { tools_.SetBrushActive(); }
void MainController::SetBombActive() { tools_.SetBombActive(); }
void MainController::CloseBonusBombsPanel() { tools_.CloseBonusBombsPanel(); }
void MainController::CloseBonusBombsPanelGetted() { tools_.CloseBonusBombsPanelGetted(); }
engine::Routine MainController::BrushTimer() { return tools_.BrushTimer(); }
engine::Routine MainController::BombTimer() { return tools_.BombTimer(); }
engine::Routine MainController::ActiveBrushSub() { return tools_.ActiveBrushSub(); }
engine::Routine MainController::ActiveBombSub() { return tools_.ActiveBombSub(); }

// --- Switching screens -----------------------------------------------------------

void MainController::GotoMainScreen() { screens_.GotoMainScreen(); }
void MainController::OnMainBackClick() { screens_.OnMainBackClick(); }
void MainController::SureToLeaveImage() { screens_.SureToLeaveImage(); }
void MainController::CloseWantToLeaveImagePanel() { screens_.CloseWantToLeaveImagePanel(); }

// --- The catalogue -----------------------------------------------------------------

std::vector<LItem> MainController::GetLibraryObjs(std::string_view datas) const {
  return catalogue_.GetLibraryObjs(datas);
}
std::vector<LItem> MainController::GetDownloadedObjs() const { return catalogue_.GetDownloadedObjs(); }
void MainController::GetDataFromServer(const std::string& url) { catalogue_.GetDataFromServer(url); }
void MainController::AddObjToHome(const LItem& lObj, bool downoloadedIs) {
  catalogue_.AddObjToHome(lObj, downoloadedIs);
}
void MainController::PlaceLibrary() { catalogue_.PlaceLibrary(); }
std::string MainController::StartAddress() { return catalogue_.StartAddress(); }

// --- The footer ----------------------------------------------------------------------

void MainController::OnTabClick(int tabIndex) { footer_.OnTabClick(tabIndex); }
void MainController::SetFooterActive(int footerIndex) { footer_.SetFooterActive(footerIndex); }
void MainController::DoTab(int tabIndex) { footer_.DoTab(tabIndex); }
void MainController::OnMyJobClick() { footer_.OnMyJobClick(); }
void MainController::OnMakeTabClick() { footer_.OnMakeTabClick(); }
void MainController::PlayDaily() { footer_.daily().Play(); }
void MainController::OnMakeButtonClick() {
  Sound::PlayDefaultButton();
  Timer::Schedule(this, 0, [this] { PickImage(-1); });
}
void MainController::PickImage(int maxSize) { photoPick_.PickImage(maxSize); }
void MainController::OnImagePicked(const std::string& path, int maxSize) { photoPick_.OnImagePicked(path, maxSize); }
bool MainController::TakeDroppedPhoto(const std::string& path) { return photoPick_.TakeDroppedPhoto(path); }
void MainController::OnBackFromCreateScreen() { footer_.OnBackFromCreateScreen(); }

// --- Opening a picture and the music ------------------------------------------------

void MainController::ChoseGameMusic() {
  const double now = engine::Time::time();
  if (now - lastDeltaTime_ <= kMusicChangeSeconds) return;
  if (Music::instance)
    Music::instance->Play(static_cast<Music::Type>(static_cast<int>(Music::Type::MainMusic1) + choseMusicId_));
  choseMusicId_ = (choseMusicId_ + 1) % 3;
  lastDeltaTime_ = now;
}

bool MainController::OpenPicture(const std::string& name, std::shared_ptr<engine::Texture> color,
                                 std::shared_ptr<engine::Texture> gray, LibraryItem* item) {
  std::string reason;
  if (const std::string why = CUtils::PictureNameProblem(name); !why.empty()) {
    reason = "its name cannot be used: " + why;
  } else if (PicturePair::IsPlayable(color.get(), gray.get(), reason)) {
    lItemBefore = item;
    openName_ = name;
    openChallenge_ = item && item->isItChalenge ? std::optional<int>(item->timeToChallenge) : ChallengeOf(name);
    tools_.ShowButtons();
    StateOfGame::coloredSprite = std::move(color);
    StateOfGame::noColoredSprite = std::move(gray);
    StateOfGame::libObjName = name;
    Shown::Set(loadingInfo, true);
    GotoMainScreen();
    return true;
  }
  engine::Log::Error("Cannot open the picture \"" + name + "\": " + reason);
  return false;
}
