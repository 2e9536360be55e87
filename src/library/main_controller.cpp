/*
 * Publishes the controller and its board components through static pointers, passes button presses
 * on to the component that does the work, rotates the main music and opens pictures. OpenPicture
 * checks the name and the image pair before it changes anything, then prepares the board and
 * tools, leaves the pair in StateOfGame and switches to the main screen.
 */
#include "library/main_controller.h"

#include <limits>

#include "board/picture_pair.h"
#include "library/library_item.h"
#include "platform/core/log.h"
#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "services/c_utils.h"
#include "services/music.h"
#include "services/shown.h"
#include "services/sound.h"
#include "services/state_of_game.h"
#include "services/timer.h"

namespace {

// A change needs more than this many seconds since the last one; exactly 60 is still too soon.
constexpr double kMusicChangeSeconds = 60;

}  // namespace

void MainController::Awake() {
  inst = this;
  BoardFlow::inst = &picture_;
  BoardTools::inst = &tools_;
  // The flag is static and outlives a controller, so a new one must reset it.
  isReplay = false;
  // A time far in the past lets the first ChoseGameMusic through. With 0 here, a call 2 seconds
  // into the run would give 2 <= 60 and start no music.
  lastDeltaTime_ = std::numeric_limits<int>::min();
}

void MainController::OnDestroy() {
  // Each pointer is cleared only while it still refers to this controller's own object, so one
  // that has since taken over keeps its place.
  if (inst == this) inst = nullptr;
  if (BoardFlow::inst == &picture_) BoardFlow::inst = nullptr;
  if (BoardTools::inst == &tools_) BoardTools::inst = nullptr;
}

// --- The buttons the scene binds -------------------------------------------------

void MainController::CloseCompleteDialog() { completion_.CloseCompleteDialog(); }
void MainController::ShareCompleteGame() { completion_.ShareCompleteGame(); }
void MainController::SetSureToRestartPanel() { completion_.SetSureToRestartPanel(); }
void MainController::ReplayGame() { completion_.ReplayGame(); }
void MainController::LoveGame() { completion_.LoveGame(); }
void MainController::HateGame() { completion_.HateGame(); }
void MainController::RateUsTap() { completion_.RateUsTap(); }

void MainController::SetBrushActive() { tools_.SetBrushActive(); }
void MainController::SetBombActive() { tools_.SetBombActive(); }
void MainController::CloseBonusBombsPanel() { tools_.CloseBonusBombsPanel(); }
void MainController::CloseBonusBombsPanelGetted() { tools_.CloseBonusBombsPanelGetted(); }

void MainController::OnMainBackClick() { screens_.OnMainBackClick(); }
void MainController::SureToLeaveImage() { screens_.SureToLeaveImage(); }
void MainController::CloseWantToLeaveImagePanel() { screens_.CloseWantToLeaveImagePanel(); }

void MainController::OnTabClick(int tabIndex) { footer_.OnTabClick(tabIndex); }
void MainController::OnMakeButtonClick() {
  Sound::PlayDefaultButton();
  Timer::Schedule(this, 0, [this] { photoPick_.PickImage(-1); });
}
void MainController::OnBackFromCreateScreen() { footer_.OnBackFromCreateScreen(); }

// --- Opening a picture and the music ------------------------------------------------

void MainController::ChoseGameMusic() {
  const double now = engine::Time::time();
  // Refused calls do not extend the wait: after a change at 100 s, a call at 130 s does nothing
  // and one at 161 s changes the track.
  if (now - lastDeltaTime_ <= kMusicChangeSeconds) return;
  // The addition relies on the three main tracks being consecutive values of Music::Type, starting
  // at MainMusic1.
  if (Music::instance)
    Music::instance->Play(static_cast<Music::Type>(static_cast<int>(Music::Type::MainMusic1) + choseMusicId_));
  // Runs 0, 1, 2, 0 and moves on even when there is no Music instance.
  choseMusicId_ = (choseMusicId_ + 1) % 3;
  lastDeltaTime_ = now;
}

bool MainController::OpenPicture(const std::string& name, std::shared_ptr<engine::Texture> color,
                                 std::shared_ptr<engine::Texture> gray, LibraryItem* item) {
  std::string reason;
  // An unusable name stops here, before the images are looked at. For a usable one, IsPlayable
  // fills in the reason if it refuses the pair.
  if (const std::string why = CUtils::PictureNameProblem(name); !why.empty()) {
    reason = "its name cannot be used: " + why;
  } else if (PicturePair::IsPlayable(color.get(), gray.get(), reason)) {
    // picture_ is constructed with this field, so it is set before Open runs. It becomes null for
    // a picture opened without a tile.
    lItemBefore = item;
    // A tile with an open challenge gives its own limit, where 0 picks the default. For any other
    // tile, or none, the catalogue is asked by name.
    picture_.Open(
        name, item && item->isItChalenge ? std::optional<int>(item->timeToChallenge) : catalogue_.ChallengeOf(name));
    tools_.ShowButtons();
    // The pointers are moved out only after the check has used them; color and gray are empty from
    // here on.
    StateOfGame::coloredSprite = std::move(color);
    StateOfGame::noColoredSprite = std::move(gray);
    StateOfGame::libObjName = name;
    Shown::Set(boardScreenParts.loadingInfo, true);
    screens_.GotoMainScreen();
    return true;
  }
  // A refusal leaves lItemBefore and StateOfGame as they were for the previous picture.
  engine::Log::Error("Cannot open the picture \"" + name + "\": " + reason);
  return false;
}
