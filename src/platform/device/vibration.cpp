/*
 * Counts each vibration request before the headless check, so the count also rises in runs that
 * never reach the form.
 */
#include "platform/device/vibration.h"

#include "platform/device/device.h"
#include "platform/device/vibration_form.h"

namespace engine {
namespace {
int requestCount = 0;
}

void Vibration::Vibrate() {
  ++requestCount;
  if (!Device::headless()) VibrationForm::Platform().Vibrate();
}
int Vibration::requests() { return requestCount; }
void Vibration::ResetRequests() { requestCount = 0; }

}  // namespace engine
