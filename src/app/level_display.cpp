/*
 * Builds what shows the player's level: the strip in the header, the panels that announce a new
 * level or the opened bonus page, and the counter component that ties them together. It works in
 * two steps, because the strip belongs to the header while the counter sits on the parent of the
 * page grids, which is made later. BuildStrip returns pointers to the parts that change, and
 * Attach hands them to the counter along with the medals and panels.
 */
#include "app/level_display.h"

#include <string>

#include "app/ui_kit.h"
#include "library/content_container.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/shown.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// HeaderFit repeats these sizes to work out how large the stars may be, so a change to the badge,
// the mark or the percentage has to be made there too.
constexpr float kBadgeSide = 104;
constexpr float kMarkSide = 46;
constexpr float kPercentWidth = 200;
constexpr float kMedalSide = 300;

// A tap anywhere on the panel closes it at once: it never holds up the
// tap a player meant for the library under it for seconds.
GameObject* TapToClose(GameObject* card) {
  // Placed from the card's own height, so it fits both panels: on the 880 high card it starts at
  // 790 and ends 30 above the bottom edge. The card must have its size by now.
  UiKit::Paragraph(card, "TapToClose", card->GetComponent<RectTransform>()->rect().height - 90, 60, "Tap to continue",
                   theme::kFontSmall, theme::kTextSecondary);
  GameObject* panel = card->parent();
  panel->AddComponent<Button>()->onClick.AddListener([panel] { panel->SetActive(false); });
  return panel;
}

// The medal and the text under it are stored in `counter`, since they differ from level to level;
// the heading and the hint are fixed. The medal of level 0 is only the starting picture.
GameObject* CongratsPanel(GameObject* panels, ContentContainer& counter) {
  GameObject* card = UiKit::Dialog(panels, "LevelCongrats", {820, 880});
  UiKit::Paragraph(card, "Heading", 56, 90, "Level up!", theme::kFontTitle, theme::kPrimary, true);
  counter.mainSprite = UiBuilder::AddImage(card, "Medal", UiLayout::At({0.5f, 1}, {kMedalSide, kMedalSide}, {0, -170}),
                                           Assets::LoadSprite(theme::MedalImage(0)));
  counter.mainSprite->SetPreserveAspect(true);
  counter.congratsTxt = UiKit::Paragraph(card, "Text", 500, 140, "", theme::kFontHeading, theme::kTextPrimary, true);
  UiKit::Paragraph(card, "Hint", 650, 110, "Every finished picture brings the next level closer.", theme::kFontCaption,
                   theme::kTextSecondary);
  return TapToClose(card);
}

// The level is written out in this text and again on the cover over the locked page in
// LibraryScreen, so both have to change together.
GameObject* BonusOpenPanel(GameObject* panels) {
  GameObject* card = UiKit::Dialog(panels, "BonusOpen", {820, 620});
  Image* star =
      UiKit::Icon(card, "Star", UiLayout::At({0.5f, 1}, {150, 150}, {0, -60}), theme::kIconStar, theme::kGold);
  star->raycastTarget = false;
  UiKit::Paragraph(card, "Heading", 240, 90, "Bonus page open!", theme::kFontHeading, theme::kBonusHighlighted, true);
  UiKit::Paragraph(card, "Text", 340, 150, "Level 3 unlocks the bonus pictures. Find them on the Bonus page.",
                   theme::kFontBody, theme::kTextSecondary);
  return TapToClose(card);
}

}  // namespace

GameObject* LevelDisplay::Marks(GameObject* parent, float markSide) {
  RectTransform* row = UiBuilder::Child(parent, "LevelMarks", UiLayout::Stretch());
  GameObject* object = row->gameObject();
  // Made before the marks, which keeps each mark's child index equal to its level. HeaderFit
  // resizes the children whose names begin with "Mark", so the rail's name must not begin that
  // way.
  Image* rail = UiBuilder::AddImage(object, "Rail",
                                    UiLayout{.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {-markSide, 8}},
                                    UiBuilder::RoundedRect(4), theme::kLevelMarkPending);
  rail->raycastTarget = false;
  // Level 0 has no mark, so there is one mark fewer than levels. With ten marks the divisor below
  // is 9: level 1 lands at 0, level 4 at a third and level 10 at 1. The division needs at least
  // three levels.
  for (int level = 1; level < ContentContainer::kLevels; ++level) {
    // Spread evenly: the first mark on the left edge, the last on the right.
    const float along = (level - 1) / static_cast<float>(ContentContainer::kLevels - 2);
    UiKit::Icon(object, "Mark" + std::to_string(level), UiLayout::At({along, 0.5f}, {markSide, markSide}),
                theme::kIconStar, theme::kLevelMarkPending);
  }
  return object;
}

LevelDisplay::Strip LevelDisplay::BuildStrip(GameObject* parent) {
  Strip strip;
  Image* badge = UiBuilder::AddImage(parent, "LevelBadge", UiLayout::At({0, 0.5f}, {kBadgeSide, kBadgeSide}, {14, 0}),
                                     UiBuilder::RoundedRect(static_cast<int>(kBadgeSide / 2)), theme::kSurface);
  badge->raycastTarget = false;
  strip.amount =
      UiKit::Label(badge->gameObject(), "Level", UiLayout::Stretch(), "0", theme::kFontHeading, theme::kPrimary, true);

  // The left inset is 104 + 52 = 156 and the right one 200 + 24 = 224, the same as
  // HeaderFit::kMarksLeft and kMarksRight. A strip 1000 wide leaves the marks 620.
  const float marksLeft = kBadgeSide + 52;
  RectTransform* marks = UiBuilder::Child(parent, "Marks", UiLayout::Stretch(marksLeft, 0, kPercentWidth + 24, 0));
  strip.playerImage = Marks(marks->gameObject(), kMarkSide);

  RectTransform* right =
      UiBuilder::Child(parent, "Progress", UiLayout::At({1, 0.5f}, {kPercentWidth, kBadgeSide}, {-20, 0}));
  strip.percents = UiKit::Label(right->gameObject(), "Percent", UiLayout::Stretch(0, 34, 0, 0), "0%",
                                theme::kFontHeading, theme::kTextOnPrimary, true);
  UiKit::Label(right->gameObject(), "Caption", UiLayout::Stretch(0, 0, 0, 64), "finished", theme::kFontSmall,
               theme::kTextOnPrimary.WithAlpha(0.8f));
  // Lies exactly where the percentage is, so one can stand in for the other; it starts hidden.
  strip.updatingPanel = Shown::Hidden(UiKit::Label(right->gameObject(), "Updating", UiLayout::Stretch(0, 34, 0, 0),
                                                   "\u2026", theme::kFontHeading, theme::kTextOnPrimary, true)
                                          ->gameObject());
  return strip;
}

ContentContainer* LevelDisplay::Attach(GameObject* pages, const Strip& strip, GameObject* panels, GameObject* bonusLock,
                                       GameObject* bonusMarker) {
  ContentContainer* counter = pages->AddComponent<ContentContainer>();
  counter->amount = strip.amount;
  counter->percents = strip.percents;
  counter->updatingPanel = strip.updatingPanel;
  counter->playerImage = strip.playerImage;
  // Indexed by level from 0, unlike the marks, so level 0 has a medal of its own.
  for (int level = 0; level < ContentContainer::kLevels; ++level) {
    counter->medals[level] = Assets::LoadSprite(theme::MedalImage(level));
  }
  // The counter has to exist before this call, because the panel's builder stores its medal and
  // text in it.
  counter->levelCongratsPanel = CongratsPanel(panels, *counter);
  counter->bonusLevelOpenPanel = BonusOpenPanel(panels);
  counter->bonusLevelPanel = bonusLock;
  counter->bonusIm = bonusMarker;
  return counter;
}
