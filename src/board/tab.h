#pragma once
#include <functional>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {
class GameObject;
}  // namespace engine
class MainCamera;
class Side;

// One cell of the board: its colours, its colour number and its place in
// the board's lists, and the press / hover / release of the pointer on it.
// Its scene object is hit-tested by the board's grid collider, so it
// receives pointer events exactly while it is switched on.
class Tab : public engine::Component {
 public:
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  // Side of one cell in world units.
  static inline float scale = 0.1f;

  // The look every cell shares, set once with the cell template.
  static inline engine::Color tab_hl1{0.62f, 0.62f, 0.62f, 1};  // highlight when zoomed out
  static inline engine::Color tab_hl2{0.80f, 0.80f, 0.80f, 1};  // highlight when zoomed in
  static inline Prefab colorBrush;  // brush stamp; none until the tools arrive
  static inline Prefab colorBomb;  // bomb; likewise

  // The number label. Every label is drawn by the board's one label
  // renderer, so a cell holds only what differs between labels.
  struct Label {
    int text = 0;  // the number shown
  };
  struct LabelRenderer {
    bool enabled = true;
  };

  int x = 0;
  int y = 0;
  engine::Color tab_color;  // true colour
  engine::Color tab_noColor;  // unpainted look: the grey pixel 30 % towards white
  Label textId;
  LabelRenderer meshRenderer;  // switched on and off by zoom
  int nmb = 0;  // colour number, from 1
  int indx = 0;  // cell index: list position, quad, progress character
  Side* side = nullptr;
  MainCamera* mC = nullptr;
  engine::GameObject* eH = nullptr;  // the board's event surface
  bool drawedIs = false;
  bool failedIs = false;
  bool mouse_hold = false;  // a press on this cell is being held
  engine::Color colorFail;  // the error mark's colour
  int idFail = 0;  // number selected when the mark was made
  float mouseTime_onDown = 0;  // time of the last accepted press

  // Paints the cell with the selected number, or marks it wrong.
  void Draw();
  // Looks unpainted again, label shown: ready to serve another picture.
  void CountingsReset();
  // Pressing a cell gives no vibration.
  void VibrateOnPress() {}

  // True when the pointer is over any interface element other than goodObject.
  static bool IsPointerOverUIObject(engine::GameObject* goodObject);

  void OnMouseDown() override;
  void OnMouseOver() override;
  void OnMouseUp() override;
};
