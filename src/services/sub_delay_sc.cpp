/*
 * Start hides the button and leaves showing it again to a waiting routine.
 */
#include "services/sub_delay_sc.h"

#include "services/shown.h"

void SubDelaySc::Start() {
  Shown::Set(backBttn, false);
  StartRoutine(ShowLate());
}

engine::Routine SubDelaySc::ShowLate() {
  co_await engine::Seconds(kDelaySeconds);
  Shown::Set(backBttn, true);
}
