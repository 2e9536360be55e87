#include "board/challenge_clock.h"

#include "board/side.h"
#include "platform/core/log.h"
#include "platform/loop/routine.h"
#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/state_of_game.h"

std::optional<int> ChallengeClock::TableLimit(int won) {
  constexpr int rows = static_cast<int>(std::size(kTableLimits));
  if (won < 0 || won >= rows) return std::nullopt;
  return kTableLimits[won];
}

// With 3 wins, an own limit of 120 gives 120, while 0 or 5000 falls through to row 3, which is
// 115.
std::optional<int> ChallengeClock::LimitFor(int ownSeconds, int won) {
  if (ownSeconds >= 1 && ownSeconds <= kLongestOwnLimit) return ownSeconds;
  return TableLimit(won);
}

int ChallengeClock::RunLimit(int ownSeconds, int won, int timer) {
  if (const std::optional<int> limit = LimitFor(ownSeconds, won)) return *limit;
  // A count that was left at 0 would end the next run at once.
  return timer >= 1 ? timer : kLongestTableLimit;
}

std::string ChallengeClock::LimitText(int seconds) {
  return "Complete image by " + std::to_string(seconds) + " seconds";
}

void ChallengeClock::SetUp(int ownSeconds) {
  StopRun();
  if (!side) return;
  Side& board = *side;
  Shown::Set(board.timerPanel, false);
  const bool ownPlayable = ownSeconds >= 1 && ownSeconds <= kLongestOwnLimit;
  if (ownSeconds != 0 && !ownPlayable) {
    engine::Log::Warning("Challenge \"" + StateOfGame::libObjName + "\" asks for " + std::to_string(ownSeconds) +
                         " seconds, outside 1 to " + std::to_string(kLongestOwnLimit) +
                         "; it gets the limit for the challenges won");
  }
  const int won = engine::PlayerPrefs::GetInt(saved_state::kChallengeKey);
  board.timer = RunLimit(ownSeconds, won, board.timer);
  board.startTimerTime = board.timer;
  if (board.timerTxt) board.timerTxt->SetColor(kCalmColour);
  const std::string text = LimitText(board.timer);
  if (board.timeToCompleteInfoTxt) board.timeToCompleteInfoTxt->SetText(text);
  if (board.timeToCompleteInfoFailedTxt) board.timeToCompleteInfoFailedTxt->SetText(text);
}

void ChallengeClock::Run() {
  StopRun();
  if (!side) return;
  run_ = StartRoutine(TimerCounter());
  Shown::Set(side->timerPanel, true);
}

bool ChallengeClock::Finish() {
  const bool won = counting_;
  StopRun();
  return won;
}

bool ChallengeClock::Held() const {
  if (paused_ || !side) return paused_;
  for (const engine::GameObject* panel : side->clockHolds) {
    if (panel && panel->activeInHierarchy()) return true;
  }
  return false;
}

void ChallengeClock::StopRun() {
  if (counting_) StopRoutine(run_);
  run_ = {};
  counting_ = false;
}

engine::Routine ChallengeClock::TimerCounter() {
  Side& board = *side;
  // Each tick keeps to its second from the start, so frame rounding does
  // not add up over a long limit; time held (in the background, a question
  // up) moves the start on, so it costs the player nothing.
  counting_ = true;
  double start = engine::Time::time();
  double heldSince = 0;
  bool held = false;
  for (int tick = 1; board.timer >= 0 && !board.isGameDone; ++tick) {
    if (board.timerTxt) board.timerTxt->SetText(std::to_string(board.timer));
    while (held || engine::Time::time() < start + tick) {
      co_await engine::NextFrame();
      const double now = engine::Time::time();
      const bool holdNow = Held();
      if (holdNow && !held) heldSince = now;
      if (!holdNow && held) start += now - heldSince;
      held = holdNow;
    }
    --board.timer;
    if (board.timer <= kRedFrom && board.timerTxt) board.timerTxt->SetColor(kHurryColour);
  }
  counting_ = false;
  if (board.timer <= 0) {
    board.timer = board.startTimerTime;
    Shown::Set(board.timeIsOverPanel, true);
  }
}

// The board is switched off when the player leaves: the count stops with it
// and its panels do not wait over the next picture.
void ChallengeClock::OnDisable() {
  // run_ still holds the old handle here; with the flag down, the next StopRun drops it without
  // calling StopRoutine.
  counting_ = false;
  if (!side) return;
  Shown::Set(side->timerPanel, false);
  Shown::Set(side->timeIsOverPanel, false);
}
