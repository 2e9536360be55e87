/*
 * Drives a TheoraClip from game time and shows it through one texture shared with the target
 * image's sprite. Play loads the clip and decodes frame 0; each Update moves the time on, and
 * Advance decodes up to the frame that time calls for. Failures end in Fail, which stops playback
 * before reporting.
 */
#include "platform/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/images/texture.h"
#include "platform/loop/time.h"
#include "platform/ui/image.h"
#include "platform/video/theora_clip.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(VideoClip clip) {
  clip_ = std::move(clip);
  if (!playing_) {
    open_.reset();
    return;
  }
  // Goes on at the same time in the new clip, so the screen it plays on
  // ends when it would have.
  const double at = time_;
  // Play resets time_, hence the copy. If the new clip is shorter than that time, Advance ends it
  // at once and calls loopPointReached.
  Play();
  if (playing_) Advance(at);
}

double VideoPlayer::length() const { return open_ ? open_->length() : 0; }

void VideoPlayer::Fail(const std::string& why) {
  open_.reset();
  playing_ = false;
  if (errorReceived) errorReceived(why);
}

void VideoPlayer::Play() {
  std::string error;
  open_ = TheoraClip::Load(clip_.file.string(), error);
  if (!open_) return Fail(clip_.file.filename().string() + ": " + error);
  if (!texture_) texture_ = std::make_shared<Texture>();
  if (!open_->DecodeNext(*texture_)) return Fail(clip_.file.filename().string() + ": its first frame is broken");
  time_ = 0;
  shown_ = 0;
  playing_ = true;
  if (targetImage) targetImage->SetSprite(Sprite{.texture = texture_});
}

// The image keeps its sprite, so the last picture stays visible.
void VideoPlayer::Stop() {
  playing_ = false;
  open_.reset();
  time_ = 0;
  shown_ = -1;
}

void VideoPlayer::Update() {
  if (!playing_ || !open_) return;
  Advance(time_ + std::min<double>(Time::deltaTime(), kLongestStep));
}

void VideoPlayer::Advance(double to) {
  time_ = to;
  // open_ is kept at the end, so length() still answers.
  if (time_ >= open_->length()) {
    playing_ = false;
    if (loopPointReached) loopPointReached();
    return;
  }
  // At 25 frames a second, 0.5 s gives 12.5, so frame 12.
  const int wanted = std::min(static_cast<int>(std::floor(time_ * open_->frameRate())), open_->frameCount() - 1);
  while (open_->nextFrame() <= wanted) {
    // With frame 10 next and 12 wanted, 10 and 11 are decoded unseen and only 12 is written.
    if (!open_->DecodeNext(*texture_, open_->nextFrame() == wanted)) {
      return Fail(clip_.file.filename().string() + ": frame " + std::to_string(open_->nextFrame()) + " is broken");
    }
  }
  shown_ = wanted;
}

}  // namespace engine
