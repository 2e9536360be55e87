#include "app/zoom_wheel.h"

#include "platform/input/input.h"
#include "platform/ui/slider.h"

void ZoomWheel::Update() {
  const float steps = engine::Input::mouseScrollDelta();
  if (!slider || steps == 0) return;
  slider->SetValue(slider->value() + steps * kStep);
}
