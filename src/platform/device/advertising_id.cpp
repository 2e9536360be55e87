/*
 * Chooses who answers a request: the platform's form, or the fixed "unavailable" answer in a
 * headless run. An empty callback is dropped at once.
 */
#include "platform/device/advertising_id.h"

#include "platform/device/advertising_id_form.h"
#include "platform/device/device.h"
#include "platform/loop/main_thread_queue.h"

namespace engine {

void AdvertisingId::Request(Answer answer) {
  if (!answer) return;
  if (Device::headless()) {
    AnswerUnavailable(std::move(answer));
  } else {
    AdvertisingIdForm::Platform().Request(std::move(answer));
  }
}

void AdvertisingId::AnswerUnavailable(Answer answer) {
  if (!answer) return;
  // Posted rather than called here, so the callback does not run inside the caller's own Request.
  MainThreadQueue::Instance().Post(
      [answer = std::move(answer)] { answer("", false, "no advertising identifier on this device"); });
}

}  // namespace engine
