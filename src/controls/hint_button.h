#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/loop/routine.h"
#include "platform/rendering/sprite.h"
#include "platform/scene/component.h"

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace engine
class MainCamera;
class Side;
class Tab;

// Finds the last cells: a press glides the camera to the unpainted cell of
// the selected number nearest to the middle of the view, zooming in until
// numbers are readable, and pulses that cell for a second; the next press
// goes on to the next nearest one not shown yet. While the selected number
// has cells left but none of them in view, the button carries their count.
// Its desktop key is the tool table's (ToolKeys).
class HintButton : public engine::Component {
 public:
  static constexpr float kPulseSeconds = 1.0f;
  static constexpr float kGlideSeconds = 0.45f;
  // The camera size a hint zooms in to, against the size from which labels
  // show, so the numbers are comfortably readable.
  static constexpr float kReadableShare = 0.6f;

  Side* side = nullptr;
  MainCamera* camera = nullptr;
  engine::Button* button = nullptr;
  engine::Text* count = nullptr;        // the cells left, on the button
  engine::GameObject* badge = nullptr;  // carries `count`
  int pulseLayer = 0;                   // drawn by the effects camera
  engine::Sprite pulseSprite;

  // Glides to the next cell; the cell shown, or null when there is none.
  Tab* Press();
  // The cell the last press went to, while the picture and number stay.
  Tab* shown() const { return shown_; }
  // The camera size a hint glides to from `current`.
  float ReadableSize(float current) const;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Vec2 ViewCentreInCells() const;
  engine::Rect ViewInCells() const;
  void GlideTo(const Tab& tab);
  void ZoomTo(float size);
  engine::Routine Pulse(engine::Vec3 at);
  void RefreshCount();
  void Forget();

  engine::GameObject* pulse_ = nullptr;
  engine::SpriteRenderer* pulseRenderer_ = nullptr;
  Tab* shown_ = nullptr;
  int number_ = -1;
  const Side* board_ = nullptr;  // the board state the visits belong to
  size_t paintedAt_ = 0;         // painted cells when the visits began
  std::vector<int> visited_;     // cell indices shown for this number
  int refreshIn_ = 0;
};
