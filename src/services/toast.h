#pragma once
#include <deque>
#include <string>

#include "platform/scene/component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A message bar that shows short messages one at a time, each for its own
// time and then a one-second hide animation (the "show" flag of the
// animator on the toast's object).
class Toast : public engine::Component {
 public:
  struct AToast {
    std::string msg;
    float time = 0;
  };

  static inline Toast* instance = nullptr;

  engine::RectTransform* backgroundTransform = nullptr;
  engine::RectTransform* messageTransform = nullptr;  // carries the message Text

  void ShowMessage(std::string msg, float time);
  bool isShowing() const { return isShowing_; }
  size_t queued() const { return queue_.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowNext();
  void SetText(const std::string& msg);
  void Hide();
  void Complete();
  void SetChildrenActive(bool active);

  float barHeight_ = -1;  // the bar's own height, for a message of one line
  void SetShowFlag(bool show);

  std::deque<AToast> queue_;
  bool isShowing_ = false;
};
