#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/routine.h"
#include "platform/scene/component.h"
#include "platform/video/video_clip.h"

namespace engine {
class HttpRequest;
class VideoPlayer;
}  // namespace engine

// Picks the loading screen's clip by a remote setting: the small JSON
// document at OriginalJsonSite names the clip by its integer "number". Every
// failure (no network, a failed or empty answer, a body that is not a JSON
// object, a number that is not a whole number in the list) leaves the clip
// the scene set, silently.
class LoadStateVideo : public engine::Component {
 public:
  // The document is a few bytes; anything larger is refused unread.
  static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
  // The clip lasts about two seconds; an answer after this is of no use.
  static constexpr double kTimeoutSeconds = 5;

  std::string OriginalJsonSite;
  std::string JsonDataString;  // the fetched document, empty until one arrives
  std::vector<engine::VideoClip> videoClip;
  engine::VideoPlayer* videoPlayer = nullptr;

  // The clip the document picks, or -1 to keep the scene's: "number" read as
  // an integer (missing or not a number: 0), used when 0 <= k < clipCount.
  static int ChosenClip(const std::string& document, std::size_t clipCount);
  // Whether the choice is made (or given up); for tests and the loading screen.
  bool settled() const { return settled_; }

 protected:
  void Start() override;

 private:
  engine::Routine Choose();
  std::shared_ptr<engine::HttpRequest> request_;
  bool settled_ = false;
};
