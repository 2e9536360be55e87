#include "platform/device/advertising_id_form.h"

namespace engine {
namespace {

// Built without the desktop services: the headless answer.
class RecordingAdvertisingIdForm : public AdvertisingIdForm {
 public:
  void Request(AdvertisingId::Answer answer) override { AdvertisingId::AnswerUnavailable(std::move(answer)); }
};

}  // namespace

AdvertisingIdForm& AdvertisingIdForm::Platform() {
  static RecordingAdvertisingIdForm form;
  return form;
}

}  // namespace engine
