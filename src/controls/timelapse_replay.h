#pragma once
#include <functional>
#include <vector>

#include "platform/loop/routine.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
}  // namespace engine
class MainCamera;
class Side;
class Tab;

// The completion dialog's timelapse: "Replay" closes the dialog and fills
// the picture in on the board's own layers in the order it was painted,
// over about six seconds, then brings the dialog back; "Save the timelapse"
// writes the same film as an animated PNG where shared pictures go. A
// picture painted before the order was kept fills in row order.
class TimelapseReplay : public engine::Component {
 public:
  static constexpr float kSeconds = 6.0f;
  static constexpr float kHoldSeconds = 0.8f;  // the finished picture, before the dialog returns
  static constexpr float kSlideSeconds = 0.3f;

  Side* side = nullptr;
  MainCamera* camera = nullptr;
  engine::GameObject* dialog = nullptr;
  engine::GameObject* overlay = nullptr;
  engine::GameObject* shownAt = nullptr;              // the dialog's place on screen
  engine::GameObject* hiddenAt = nullptr;             // and off it
  std::vector<engine::GameObject*> hideWhilePlaying;  // the palette, the back button
  std::function<void()> closeDialog;
  std::function<void(const std::string&)> tell;  // a short message to the player

  // The cells of the open picture in the order they fill in.
  std::vector<Tab*> Order();
  void Replay();
  // Writes the film; false (and a message) when it could not be written.
  bool SaveTimelapse();
  bool playing() const { return playing_; }
  // Cells shown painted so far, while playing.
  int shownCells() const { return shown_; }

 protected:
  void OnDisable() override;

 private:
  void FindBoard();
  engine::Routine Play(std::vector<Tab*> order);
  void ShowUnpainted(const std::vector<Tab*>& order);
  void Paint(const Tab& tab);
  void Finish();

  bool playing_ = false;
  int shown_ = 0;
};
