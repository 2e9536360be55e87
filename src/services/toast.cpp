#include "services/toast.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/timer.h"

namespace {
constexpr float kHideSeconds = 1;
constexpr float kTextPadding = 30;
constexpr float kLinePadding = 40;  // above and below wrapped lines
}  // namespace

void Toast::Awake() {
  instance = this;
  SetChildrenActive(false);
}

void Toast::OnDestroy() {
  // Another toast may have taken the slot since; only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void Toast::ShowMessage(std::string msg, float time) {
  queue_.push_back({std::move(msg), time});
  ShowNext();
}

void Toast::ShowNext() {
  if (queue_.empty() || isShowing_) return;
  AToast next = std::move(queue_.front());
  queue_.pop_front();
  SetText(next.msg);
  SetChildrenActive(true);
  SetShowFlag(true);
  // A time of 2 keeps the bar busy for about 3 seconds: 2 shown, then kHideSeconds hiding.
  Timer::Schedule(this, next.time, [this] { Hide(); });
  isShowing_ = true;
}

// The text's preferred width is known once it has been laid out, so the
// background follows one frame later. A message wider than the text's own
// rectangle wraps inside it (a wrapping text), and the bar grows by its
// extra lines: no message runs past the bar or off a narrow window.
void Toast::SetText(const std::string& msg) {
  engine::Text* text = messageTransform ? messageTransform->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  text->SetText(msg);
  Timer::Schedule(this, 0, [this, text] {
    if (!backgroundTransform) return;
    using Axis = engine::RectTransform::Axis;
    if (barHeight_ < 0) barHeight_ = backgroundTransform->rect().height;
    const float room = text->wrap() ? messageTransform->rect().width : text->preferredWidth();
    backgroundTransform->SetSizeWithCurrentAnchors(Axis::Horizontal,
                                                   std::min(text->preferredWidth(), room) + kTextPadding);
    if (!text->wrap()) return;
    const float lines = text->preferredHeight();
    backgroundTransform->SetSizeWithCurrentAnchors(Axis::Vertical, std::max(barHeight_, lines + kLinePadding));
    messageTransform->SetSizeWithCurrentAnchors(Axis::Vertical, std::max(barHeight_, lines));
  });
}

void Toast::Hide() {
  SetShowFlag(false);
  Timer::Schedule(this, kHideSeconds, [this] { Complete(); });
}

void Toast::Complete() {
  SetChildrenActive(false);
  // Must be cleared before ShowNext, which otherwise returns at once and leaves the queue waiting.
  isShowing_ = false;
  ShowNext();
}

void Toast::SetChildrenActive(bool active) {
  for (const auto& child : gameObject()->children()) child->SetActive(active);
}

void Toast::SetShowFlag(bool show) {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetBool("show", show);
}
