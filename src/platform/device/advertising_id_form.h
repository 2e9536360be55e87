#pragma once
#include "platform/device/advertising_id.h"

namespace engine {

// Where AdvertisingId's answer comes from on this platform. The answer must
// reach the callback on a later frame, on the main thread (MainThreadQueue),
// however the platform delivers it. Headless runs get the desktop's answer
// without asking the form.
class AdvertisingIdForm {
 public:
  virtual ~AdvertisingIdForm() = default;
  virtual void Request(AdvertisingId::Answer answer) = 0;

  // The form this build was made with (see UrlForm::Platform).
  static AdvertisingIdForm& Platform();
};

}  // namespace engine
