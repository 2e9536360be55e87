/*
 * Plays a clip once and then hides its own object. The clip's end, Skip, the still's timer and a
 * missing player all lead to Finish, which does its work only the first time, so a timer that runs
 * out after a tap changes nothing.
 */
#include "services/loading_intro.h"

#include "platform/core/log.h"
#include "platform/loop/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/video/video_player.h"

void LoadingIntro::Start() {
  if (!videoPlayer) return Finish();
  videoPlayer->loopPointReached = [this] { Finish(); };
  videoPlayer->errorReceived = [this](const std::string& why) {
    engine::Log::Warning("The loading clip cannot play, showing a still instead: " + why);
    if (screen) screen->SetSprite(still);
    StartRoutine(EndAfterStill());
  };
  videoPlayer->Play();
}

engine::Routine LoadingIntro::EndAfterStill() {
  co_await engine::Seconds(kStillSeconds);
  Finish();
}

void LoadingIntro::Skip() { Finish(); }

void LoadingIntro::Finish() {
  if (finished_) return;
  finished_ = true;
  if (videoPlayer) {
    // The time is cut, not rounded, to four characters: 2.345678 gives "2.34".
    engine::Log::Info("Loading screen done after " + std::to_string(engine::Time::time()).substr(0, 4) + " s (" +
                      videoPlayer->clip().file.filename().string() + ")");
    // Cleared before Stop, so that stopping cannot bring up the still.
    videoPlayer->loopPointReached = nullptr;
    videoPlayer->errorReceived = nullptr;
    videoPlayer->Stop();
  }
  gameObject()->SetActive(false);
}
