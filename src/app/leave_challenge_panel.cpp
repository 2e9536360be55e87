/*
 * Builds the dialog that asks whether to give up a running challenge. It decides nothing itself:
 * each button passes the choice on to the controller, and the dialog is stored among the
 * controller's board parts for it to find. The buttons hold a plain pointer to the controller,
 * which therefore has to outlive them.
 */
#include "app/leave_challenge_panel.h"

#include "app/ui_kit.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr Vec2 kCard{860, 700};
constexpr Vec2 kButton{370, theme::kButtonHeight};

}  // namespace

GameObject* LeaveChallengePanel::Build(GameObject* parent, MainController& c) {
  MainController* controller = &c;
  GameObject* card = UiKit::Dialog(parent, "WantToLeaveImagePanel", kCard);
  // A corner radius of 75, half the side, makes the square a circle.
  Image* badge = UiBuilder::AddImage(card, "IconBack", UiLayout::At({0.5f, 1}, {150, 150}, {0, -56}),
                                     UiBuilder::RoundedRect(75), theme::kChallengeHighlighted.WithAlpha(0.14f));
  badge->raycastTarget = false;
  UiKit::Icon(badge->gameObject(), "Icon", UiLayout::Centered({92, 92}), theme::kIconClock,
              theme::kChallengeHighlighted);
  UiKit::Paragraph(card, "Title", 230, 90, "Leave the challenge?", theme::kFontHeading, theme::kTextPrimary, true);
  UiKit::Paragraph(card, "Text", 330, 150, "The clock stops and this try is lost. You can start it again later.",
                   theme::kFontBody, theme::kTextSecondary);
  // The two buttons mirror each other about the card's centre: each is shifted by half its width
  // plus 12, which is 197, leaving a gap of 24. Together they take 764 of the card's 860 units.
  UiKit::PillButton(card, "Leave", UiLayout::At({0.5f, 0}, kButton, {-kButton.x / 2 - 12, 56}), "Leave", {},
                    theme::kSurfaceAlt, theme::kTextPrimary, [controller] { controller->SureToLeaveImage(); });
  UiKit::PillButton(card, "Stay", UiLayout::At({0.5f, 0}, kButton, {kButton.x / 2 + 12, 56}), "Keep going", {},
                    theme::kPrimary, theme::kTextOnPrimary, [controller] { controller->CloseWantToLeaveImagePanel(); });
  // The outer object is kept, not the card, so that hiding it takes the whole dialog away.
  c.boardScreenParts.wanttoLeaveImagePanel = card->parent();
  return c.boardScreenParts.wanttoLeaveImagePanel;
}
