#include "platform/device/advertising_id_form.h"

namespace engine {
namespace {

// A browser has no advertising identifier.
class BrowserAdvertisingIdForm : public AdvertisingIdForm {
 public:
  void Request(AdvertisingId::Answer answer) override { AdvertisingId::AnswerUnavailable(std::move(answer)); }
};

}  // namespace

AdvertisingIdForm& AdvertisingIdForm::Platform() {
  static BrowserAdvertisingIdForm form;
  return form;
}

}  // namespace engine
