/*
 * Turns pointer events into a tint, a scale tween and a click. The down, up, enter and exit
 * handlers update the pressed and hovered flags, then call ShowState, which picks the tint from
 * them and from IsInteractable. Scaling runs beside that through ScaleTo, around the rest scale
 * that a press records.
 */
#include "platform/ui/button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace engine {

void Button::Start() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  ShowState();
}

void Button::OnEnable() { ShowState(); }

void Button::OnDisable() {
  // A button hidden while held comes back at rest.
  if (pressed_ || scaleTween_.running()) transform().localScale = {restScale_, restScale_, transform().localScale.z};
  scaleTween_.Cancel();
  pressed_ = hovered_ = false;
  ShowState();
}

// A canvas group can switch interaction off at any time; follow it.
void Button::Update() {
  // The two are opposites while the tint is current; equal values mean usability changed since
  // ShowState last ran.
  if (IsInteractable() == shownDisabled_) ShowState();
}

void Button::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Ends the press here, so a later pointer-up finds pressed_ false and does nothing.
  if (!interactable && pressed_) {
    pressed_ = false;
    ScaleTo(restScale_);
  }
  ShowState();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::ShowState() {
  const bool usable = IsInteractable();
  shownDisabled_ = !usable;
  if (!targetGraphic) return;
  if (!usable)
    targetGraphic->SetTint(disabledColor);
  else if (pressed_)
    targetGraphic->SetTint(pressedColor);
  else if (hovered_)
    targetGraphic->SetTint(highlightedColor);
  else
    targetGraphic->SetTint(normalColor);
}

void Button::ScaleTo(float scale) {
  if (pressedScale == 1) return;
  scaleTween_.Cancel();
  const Vec3 current = transform().localScale;
  scaleTween_ = Tweens::Scale(gameObject(), {scale, scale, current.z}, pressSeconds).SetRealTime(true);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // A press during the release tween must keep the old rest scale: caught at 0.97 on the way back
  // to 1, the button would otherwise settle at 0.97.
  if (!scaleTween_.running()) restScale_ = transform().localScale.x;
  pressed_ = true;
  ScaleTo(restScale_ * pressedScale);
  ShowState();
}

void Button::OnPointerUp(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  ScaleTo(restScale_);
  ShowState();
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ShowState();
}

// pressed_ is left alone, so a held button keeps its pressed tint until release.
void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ShowState();
}

}  // namespace engine
