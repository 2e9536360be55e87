#pragma once
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/loop/routine.h"
#include "platform/scene/component.h"

class Side;

// The clock of a challenge picture, on the board's own object: picks the
// run's limit, writes it on the start and time-over panels, counts the
// seconds down on the timer panel (red for the last ten) and shows the
// time-over panel when they run out. It works on the board's clock fields
// (timer, startTimerTime and the panels) and reads isGameDone once a tick.
// One run at a time: a new set-up or start stops a count still running, so
// a second run never leaves two clocks taking seconds off the same timer.
// It stops with the board when the player leaves, and hides its panels then.
// It counts only while the player can play: not while the game is in the
// background, nor while one of the board's clockHolds (the leave question,
// a notice over the board) is up.
class ChallengeClock : public engine::Component {
 public:
  Side* side = nullptr;

  // Limits by challenges won: row n is the limit after n wins.
  static constexpr int kTableLimits[] = {45, 80, 95, 115, 160, 190, 230, 250, 280, 320, 330, 330, 340, 370, 430};
  static constexpr int kLongestTableLimit = 430;
  // A picture's own limit above this (or below 1) is no limit a player can
  // play to: the table's is used instead.
  static constexpr int kLongestOwnLimit = 3600;
  static constexpr int kRedFrom = 10;  // the count turns red from here down
  static constexpr engine::Color kCalmColour = engine::Color::White();
  static constexpr engine::Color kHurryColour = engine::Color::Hex(0xFF4D5E);

  // The table's limit after `won` wins; none past either end of the table,
  // where the clock keeps what `timer` holds.
  static std::optional<int> TableLimit(int won);
  // The picture's own limit when it is one (0 means none), else the table's.
  static std::optional<int> LimitFor(int ownSeconds, int won);
  // The limit a run gets: LimitFor, or past the table what the clock holds
  // (`timer`), unless that ran out, when the table's longest.
  static int RunLimit(int ownSeconds, int won, int timer);
  // "Complete image by 45 seconds".
  static std::string LimitText(int seconds);

  // The board became active for a challenge picture: sets timer and
  // startTimerTime, the countdown's colour and both limit texts. Stops a
  // count still running and hides its panel: the new run has not begun.
  void SetUp(int ownSeconds);
  // Starts the count (TimerCounter) and shows the timer panel.
  void Run();
  bool Running() const { return counting_; }
  // The picture was finished: a count still running stops where it stands,
  // and true says the run was won (finished before the time was up).
  bool Finish();
  engine::Routine TimerCounter();

 protected:
  void OnDisable() override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }

 private:
  void StopRun();
  bool Held() const;

  engine::RoutineHandle run_;
  bool counting_ = false;  // a count is running (it may end before StartRoutine returns)
  bool paused_ = false;    // the game is in the background
};
