/*
 * Shows queued messages one by one, driven by timers on this component. ShowMessage queues, and
 * ShowNext starts a message only when none is showing. Hide and then Complete end it, and Complete
 * calls ShowNext again. The busy flag stays set through the hide animation, so a message arriving
 * meanwhile waits its turn.
 */
#include "services/toast.h"

#include "platform/scene/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/timer.h"

namespace {
constexpr float kHideSeconds = 1;
constexpr float kTextPadding = 30;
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
// background follows one frame later.
void Toast::SetText(const std::string& msg) {
  engine::Text* text = messageTransform ? messageTransform->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  text->SetText(msg);
  Timer::Schedule(this, 0, [this, text] {
    if (!backgroundTransform) return;
    backgroundTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                   text->preferredWidth() + kTextPadding);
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
