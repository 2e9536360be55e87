#include "app/zoom_wheel.h"

#include "platform/input.h"
#include "platform/slider.h"

void ZoomWheel::Update() {
  const float steps = engine::Input::mouseScrollDelta();
  if (!slider || steps == 0) return;
  slider->SetValue(slider->value() + steps * kStep);
}
