#include "platform/device/advertising_id_form.h"

namespace engine {
namespace {

// A desktop has no advertising identifier.
class DesktopAdvertisingIdForm : public AdvertisingIdForm {
 public:
  void Request(AdvertisingId::Answer answer) override { AdvertisingId::AnswerUnavailable(std::move(answer)); }
};

}  // namespace

AdvertisingIdForm& AdvertisingIdForm::Platform() {
  static DesktopAdvertisingIdForm form;
  return form;
}

}  // namespace engine
