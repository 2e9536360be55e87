#include "platform/device/vibration.h"

namespace engine {
namespace {
int requestCount = 0;
}

void Vibration::Vibrate() { ++requestCount; }
int Vibration::requests() { return requestCount; }
void Vibration::ResetRequests() { requestCount = 0; }

}  // namespace engine
