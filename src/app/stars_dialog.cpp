/*
 * Builds the hidden progress dialog: a round level badge, a large percentage, a strip of level
 * marks, a hint and a Close button. The numbers start as placeholders. A StarsPanel component on
 * the overlay receives these texts and the marks, along with the caller's two texts, and the
 * overlay itself is stored in the controller's starsPanel.
 */
#include "app/stars_dialog.h"

#include "app/level_display.h"
#include "app/ui_kit.h"
#include "library/main_controller.h"
#include "library/stars_panel.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr Vec2 kCard{880, 1060};
constexpr float kBadgeSide = 220;

}  // namespace

GameObject* StarsDialog::Build(GameObject* parent, MainController& c, Text* level, Text* percents) {
  GameObject* card = UiKit::Dialog(parent, "StarsPanel", kCard);
  GameObject* panel = card->parent();
  UiKit::Paragraph(card, "Heading", 56, 90, "Your progress", theme::kFontHeading, theme::kTextPrimary, true);

  // The radius of 110 is half the side of 220, which makes the rounded square a circle.
  Image* badge = UiBuilder::AddImage(card, "LevelBadge", UiLayout::At({0.5f, 1}, {kBadgeSide, kBadgeSide}, {0, -180}),
                                     UiBuilder::RoundedRect(static_cast<int>(kBadgeSide / 2)), theme::kPrimary);
  badge->raycastTarget = false;
  Text* levelText = UiKit::Label(badge->gameObject(), "Level", UiLayout::Stretch(0, 30, 0, 0), "0",
                                 theme::kFontLevelNumber, theme::kTextOnPrimary, true);
  // Insets of 150 from the top and 24 from the bottom leave a band 46 high for the caption in the
  // badge's lower part.
  UiKit::Label(badge->gameObject(), "Caption", UiLayout::Stretch(0, 24, 0, 150), "LEVEL", theme::kFontSmall,
               theme::kTextOnPrimary.WithAlpha(0.85f), true);

  Text* percentText = UiKit::Paragraph(card, "Percent", 430, 90, "0%", theme::kFontTitle, theme::kPrimary, true);
  UiKit::Paragraph(card, "PercentCaption", 520, 60, "of the library finished", theme::kFontBody, theme::kTextSecondary);

  // 880 - 96 = 784 wide and 110 high; the radius of 55 is half the height, so the ends are round.
  Image* strip = UiBuilder::AddImage(card, "MarksStrip", UiLayout::At({0.5f, 1}, {kCard.x - 96, 110}, {0, -620}),
                                     UiBuilder::RoundedRect(55), theme::kPrimary);
  strip->raycastTarget = false;
  RectTransform* marksArea = UiBuilder::Child(strip->gameObject(), "Marks", UiLayout::Stretch(36, 0, 36, 0));
  GameObject* marks = LevelDisplay::Marks(marksArea->gameObject(), 54);
  UiKit::Paragraph(card, "Hint", 750, 70, "Finish pictures to light up the stars.", theme::kFontCaption,
                   theme::kTextSecondary);

  MainController* controller = &c;
  // Closing goes through the controller instead of hiding the panel here, so the controller must
  // outlive this button.
  UiKit::PillButton(card, "Close", UiLayout::At({0.5f, 0}, {420, theme::kButtonHeight}, {0, 48}), "Close", {},
                    theme::kSurfaceAlt, theme::kTextPrimary, [controller] { controller->SetStarsPanel(); });

  StarsPanel* stars = panel->AddComponent<StarsPanel>();
  stars->level = levelText;
  stars->percents = percentText;
  stars->dynamicLevel = level;
  stars->dynamicPercents = percents;
  stars->playerIm = marks;
  c.starsPanel = panel;
  return panel;
}
