/*
 * Downloads a small JSON document and uses its number to pick a clip from a list. Start launches
 * Choose, which waits for the request, passes the text to ChosenClip and sets the clip only for an
 * index of 0 or more. Each way out of Choose sets settled_, which tells others that the choice is
 * over.
 */
#include "services/load_state_video.h"

#include <cmath>
#include <limits>

#include "platform/core/json.h"
#include "platform/video/video_player.h"
#include "platform/web/http_client.h"
#include "platform/web/network.h"

namespace {

// "number" as an integer: a whole JSON number in int's range; anything else
// counts as 0, as a missing member does.
long long NumberMember(const engine::Json& document) {
  const auto it = document.find("number");
  if (it == document.end()) return 0;
  if (it->is_number_integer()) {
    // An unsigned value above the signed maximum would turn negative in a plain cast, so it is
    // held at that maximum, which ChosenClip then finds past the list.
    if (it->is_number_unsigned()) {
      const auto value = it->get<unsigned long long>();
      return value > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                 ? std::numeric_limits<long long>::max()
                 : static_cast<long long>(value);
    }
    return it->get<long long>();
  }
  if (it->is_number_float()) {
    const double value = it->get<double>();
    if (!std::isfinite(value) || value != std::floor(value)) return 0;
    // A whole number too large for an integer is still a number far outside the list.
    if (std::fabs(value) >= 9e18) return value > 0 ? std::numeric_limits<long long>::max() : -1;
    // Below 9e18 in size the value fits a long long (maximum about 9.22e18), so the cast is well
    // defined.
    return static_cast<long long>(value);
  }
  return 0;
}

}  // namespace

int LoadStateVideo::ChosenClip(const std::string& document, std::size_t clipCount) {
  if (document.empty() || document.size() > kMaxDocumentBytes) return -1;
  const engine::Json json = engine::Json::parse(document, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return -1;
  const long long k = NumberMember(json);
  // With three clips, 2 and 2.0 both give clip 2, 3 gives -1 and a missing number gives 0; an
  // empty list gives -1 whatever the number.
  if (k < 0 || k >= static_cast<long long>(clipCount)) return -1;
  return static_cast<int>(k);
}

void LoadStateVideo::Start() { StartRoutine(Choose()); }

engine::Routine LoadStateVideo::Choose() {
  if (!engine::Network::IsReachable() || OriginalJsonSite.empty()) {
    settled_ = true;
    co_return;
  }
  request_ = engine::HttpClient::Shared().Get(
      OriginalJsonSite, std::nullopt,
      engine::HttpOptions{.timeoutSeconds = kTimeoutSeconds, .maxBytes = kMaxDocumentBytes});
  co_await engine::UntilDone(*request_);
  if (request_->ok()) JsonDataString = request_->text();
  request_.reset();
  if (JsonDataString.empty()) {
    settled_ = true;
    co_return;
  }
  const int chosen = ChosenClip(JsonDataString, videoClip.size());
  co_await engine::NextFrame();
  if (chosen >= 0 && videoPlayer) videoPlayer->SetClip(videoClip[chosen]);
  settled_ = true;
}
