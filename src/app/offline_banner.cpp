/*
 * Builds the banner once, hidden, and hands it over through the controller's footerParts. A
 * full-size backdrop in the primary colour holds a card with the message and the store button, and
 * beside the card sit the close button and its counter. Both buttons call back into the
 * controller. BuiltInBanner, added last, receives the close button and the counter text it works
 * with.
 */
#include "app/offline_banner.h"

#include "app/ui_kit.h"
#include "library/built_in_banner.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// Also sets the corner radius, 112 / 2 = 56, which makes the button's face a circle.
constexpr float kCloseSide = 112;

}  // namespace

// The button listeners keep a plain pointer to the controller, so it must outlive the banner.
GameObject* OfflineBanner::Build(GameObject* parent, MainController& c) {
  MainController* controller = &c;
  Image* backdrop = UiBuilder::AddImage(parent, "BuiltInBanner", UiLayout::Stretch(), theme::kPrimary);
  GameObject* banner = backdrop->gameObject();
  banner->tag = UiKit::kDialogTag;  // Escape closes it once its close button can be pressed
  // Switched off before BuiltInBanner is added and its fields are filled, and still off on return,
  // so showing it is left to the holder of footerParts.
  banner->SetActive(false);

  GameObject* card = UiKit::Card(banner, "Card", UiLayout::Centered({900, 1200}, {0, -40}));
  Image* medal = UiBuilder::AddImage(card, "Medal", UiLayout::At({0.5f, 1}, {320, 320}, {0, -80}),
                                     Assets::LoadSprite(theme::MedalImage(10)));
  medal->SetPreserveAspect(true);
  medal->raycastTarget = false;
  UiKit::Paragraph(card, "Title", 440, 100, "Offline? Keep painting!", theme::kFontHeading, theme::kPrimary, true);
  UiKit::Paragraph(card, "Text", 560, 300,
                   "Every picture you have already opened is on this device. Rate Tessera in the store and get "
                   "the news of fresh pictures first.",
                   theme::kFontBody, theme::kTextSecondary);
  UiKit::PillButton(card, "Store", UiLayout::At({0.5f, 0}, {780, theme::kButtonHeight}, {0, 64}), "Open the store page",
                    theme::kIconStar, theme::kPrimary, theme::kTextOnPrimary,
                    [controller] { controller->OnBuiltInBannerTap(); });

  Image* closeFace =
      UiBuilder::AddImage(banner, "Close", UiLayout::At({1, 1}, {kCloseSide, kCloseSide}, {-40, -48}),
                          UiBuilder::RoundedRect(static_cast<int>(kCloseSide / 2)), theme::kSurface.WithAlpha(0.2f));
  Image* cross = UiKit::Icon(closeFace->gameObject(), "Icon", UiLayout::Centered({60, 60}), theme::kIconClose,
                             theme::kTextOnPrimary);
  Button* close = closeFace->gameObject()->AddComponent<Button>();
  close->targetGraphic = cross;  // the cross fades while the button waits
  close->onClick.AddListener([controller] { controller->CloseBanner(); });
  // Placed from the close button's own numbers: -40 - 112 - 8 = -160, which leaves 8 units between
  // the counter and the button's left edge at -152.
  Text* counter = UiKit::Label(banner, "Counter", UiLayout::At({1, 1}, {80, kCloseSide}, {-40 - kCloseSide - 8, -48}),
                               "3", theme::kFontHeading, theme::kTextOnPrimary, true);

  BuiltInBanner* waiting = banner->AddComponent<BuiltInBanner>();
  waiting->button = close;
  waiting->textCounter = counter;
  c.footerParts.builtInBanner = banner;
  return banner;
}
