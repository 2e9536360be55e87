#pragma once
#include "platform/core/math.h"
#include "platform/loop/tween.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"

namespace engine {

class Graphic;

// A pressable control: tints its target graphic and shrinks a little while
// held, clicks when released over itself. A button that is not interactable
// (or sits under a non-interactable canvas group) looks dimmed and ignores
// the pointer.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  UiEvent<> onClick;

  // The graphic whose tint shows the state; the object's own graphic by default.
  Graphic* targetGraphic = nullptr;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;  // 1 turns the shrink off
  float pressSeconds = 0.08f;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // False also when a canvas group above turns interaction off.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowState();
  void ScaleTo(float scale);

  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool shownDisabled_ = false;
  Tween scaleTween_;
  float restScale_ = 1;  // the scale the object had before a press
};

}  // namespace engine
