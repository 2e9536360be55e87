/*
 * Builds the toast bar, invisible at first, and gives its Animator a handler for the "show" flag
 * that drives fade and rise through tweens. A CanvasGroup on the root fades pill and text as one.
 * The Toast component is added last and receives the transforms of both.
 */
#include "app/toast_view.h"

#include "platform/loop/tween.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/theme.h"
#include "services/toast.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {
constexpr float kRestY = 150;
constexpr float kRiseFrom = 90;
constexpr float kHeight = 116;
}  // namespace

Toast* ToastView::Build(GameObject* canvas) {
  RectTransform* root = UiBuilder::Child(canvas, "Toast", UiLayout::At({0.5f, 0}, {1000, kHeight}, {0, kRestY}));
  GameObject* object = root->gameObject();
  CanvasGroup* group = object->AddComponent<CanvasGroup>();
  group->alpha = 0;
  // The bar stays active even at alpha 0, so it must let taps through to what lies under it.
  group->blocksRaycasts = false;

  Image* background = UiBuilder::AddImage(object, "Background", UiLayout::Centered({200, kHeight}),
                                          Assets::LoadSprite(theme::kPillImage, theme::kPillSlice),
                                          theme::kTextPrimary.WithAlpha(0.92f));
  background->raycastTarget = false;
  background->SetBorderScale(kHeight / (2 * theme::kPillSlice));
  Text* message = UiBuilder::AddText(object, "Message", UiLayout::Centered({960, kHeight}), "",
                                     TextStyle{.size = theme::kFontBody, .color = theme::kTextOnPrimary, .wrap = true});
  message->raycastTarget = false;

  // The bar rises and fades in quickly; fading out takes the whole hide second.
  Animator* animator = object->AddComponent<Animator>();
  animator->OnBool("show", [object, group, root](bool show) {
    // Show and hide both write the group's alpha, so a running tween has to end first or the two
    // would fight over it.
    Tweens::CancelAll(object);
    // Starting from the present alpha avoids a jump when a fade is cut short. Shown again at 0.4,
    // the bar is at 0.4 + 0.6 * 0.5 = 0.7 halfway through, while the rise restarts from 90 and has
    // reached 120.
    const float from = group->alpha;
    if (show) {
      Tweens::Value(object, 0, 1, 0.3f, [group, root, from](float t) {
        group->alpha = from + (1 - from) * t;
        root->anchoredPosition.y = kRiseFrom + (kRestY - kRiseFrom) * t;
      });
    } else {
      Tweens::Value(object, from, 0, 0.8f, [group](float a) { group->alpha = a; });
    }
  });

  Toast* toast = object->AddComponent<Toast>();
  toast->backgroundTransform = background->gameObject()->GetComponent<RectTransform>();
  toast->messageTransform = message->gameObject()->GetComponent<RectTransform>();
  return toast;
}
