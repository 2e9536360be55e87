#include "controls/screen_switcher.h"

#include "board/board_flow.h"
#include "board/challenge_clock.h"
#include "board/side.h"
#include "controls/board_screen_parts.h"
#include "controls/completion_flow.h"
#include "controls/completion_parts.h"
#include "platform/scene/game_object.h"
#include "services/shown.h"
#include "services/sound.h"

using engine::GameObject;

void ScreenSwitcher::GotoMainScreen() {
  Shown::Set(screen_.canvasOfHome, false);
  Shown::Set(screen_.canvasContentOfMain, true);
  Shown::Set(screen_.mainScreenItems, true);
  Sound::PlayDefaultButton();
  chooseMusic_();
}

void ScreenSwitcher::OnMainBackClick() {
  Side* side = screen_.side;
  if (picture_.PlayingChallenge() && !(side && side->isGameDone)) {
    // Leaving gives a running try up, so that asks first; before the start
    // and after the time is up there is nothing to lose.
    if (!screen_.sureLeave && side && side->challengeClock().Running()) {
      Shown::Set(screen_.wanttoLeaveImagePanel, true);
      return;
    }
    BoardFlow::isReplay = false;
    Shown::Set(screen_.chalengePanel, false);
  }
  Shown::Set(screen_.tutorialCanvas, false);
  Shown::Set(screen_.botButtns, true);
  Shown::Set(screen_.backBttn, true);  // a share cancelled by leaving had hidden it
  Sound::PlayDefaultButton();
  if (side) side->SaveProgress();
  Shown::Set(panels_.overlOfDialog, false);
  Shown::Set(panels_.endDialog, false);
  // Back is open over every board panel; none of them waits for the next picture.
  for (GameObject* panel : {panels_.sureToRestartPanel, panels_.rateUsPanel, panels_.lovePanel, panels_.hatePanel}) {
    Shown::Set(panel, false);
  }
  completion_.ClearBursts();
  Shown::Set(screen_.canvasOfHome, true);
  Shown::Set(screen_.canvasContentOfMain, false);
  Shown::Set(screen_.mainScreenItems, false);
  if (side) side->ResetVariables();
  chooseMusic_();
  showLibraryTab_();
  screen_.sureLeave = false;
}

void ScreenSwitcher::SureToLeaveImage() {
  Shown::Set(screen_.wanttoLeaveImagePanel, false);
  // Must be set before OnMainBackClick runs, or the question would open again instead of leaving.
  screen_.sureLeave = true;
  BoardFlow::isReplay = false;
  Shown::Set(screen_.chalengePanel, false);
  if (Side* side = screen_.side) {
    Shown::Set(side->timeIsOverPanel, false);
    Shown::Set(side->timerPanel, false);
  }
  OnMainBackClick();
}

void ScreenSwitcher::CloseWantToLeaveImagePanel() { Shown::Set(screen_.wanttoLeaveImagePanel, false); }
