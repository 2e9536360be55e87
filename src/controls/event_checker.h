#pragma once
#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"

class MainCamera;

// The board's event surface: a transparent element over the whole board
// that hands drags to the camera and ends every gesture when the finger
// lifts, or when the surface is switched off first. The cells see the same
// press through their own colliders.
class EventChecker : public engine::Component,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  MainCamera* myMcamera = nullptr;

  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  // Drag painting off, panning free; rewards the first drag painting.
  void EndGesture();

 protected:
  void OnDisable() override;
};
