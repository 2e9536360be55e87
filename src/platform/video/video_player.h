#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/video/video_clip.h"

namespace engine {

class Image;
class Texture;
class TheoraClip;

// Plays a clip into an image at the clip's own frame rate, on game time:
// whatever the game's frame rate, the frame shown is the one of the time
// played (frames in between are decoded, not drawn). Plays once.
class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  const VideoClip& clip() const { return clip_; }
  // A new clip while playing goes on from the same time in the new one.
  void SetClip(VideoClip clip);
  // Opens the clip and shows its first frame. A clip that cannot be opened
  // calls errorReceived with the reason and plays nothing.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  double length() const;
  // The index of the frame shown, -1 before the first.
  int frame() const { return shown_; }

  Image* targetImage = nullptr;            // shows the frames; its sprite becomes the video texture
  std::function<void()> loopPointReached;  // the clip played to its end
  std::function<void(const std::string&)> errorReceived;

  // Game time may jump after a long frame (the first, which builds the
  // scene); the clip never skips more than this per frame.
  static constexpr double kLongestStep = 0.1;

 protected:
  void Update() override;

 private:
  void Fail(const std::string& why);
  void Advance(double to);
  VideoClip clip_;
  std::unique_ptr<TheoraClip> open_;
  std::shared_ptr<Texture> texture_;
  bool playing_ = false;
  double time_ = 0;
  int shown_ = -1;
};

}  // namespace engine
