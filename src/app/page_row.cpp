/*
 * Lays the page buttons out by hand from left to right inside a masked, sideways scrolling strip.
 * Build creates the switcher and gives it its colours first, because PageButton asks it for the
 * label colour and registers every pill with it. PageButton measures its title, sizes the pill to
 * fit and returns the width, from which Build finds the next button's place and at last the width
 * of the scrolled content. A tap goes straight to the switcher's SwitchPage.
 */
#include "app/page_row.h"

#include "app/ui_kit.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// This row's own height, separate from theme::kButtonHeight.
constexpr float kButtonHeight = 84;
constexpr float kLabelPadding = 36;
constexpr float kGap = 8;
constexpr float kMarkerSide = 18;
constexpr float kSideIcon = 36;

// One page button at `x`; returns its width.
float PageButton(GameObject* content, int page, float x, MySwitcherPages& switcher, PageRow::Parts& parts) {
  const LibraryPage& row = LibraryPages::kAll[page];
  const Color ink = switcher.LabelColor(page, page == 0);  // page 0 starts selected: its pill shows
  // Made with width 0, since the width is known only after the label is measured; the second Apply
  // further down sets the real size and x. Unselected pills get alpha 0 and stay active, so their
  // labels still show.
  Image* pill = UiBuilder::AddImage(
      content, std::string("Page") + std::to_string(page), UiLayout::At({0, 0.5f}, {0, kButtonHeight}),
      Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kSurface.WithAlpha(page == 0 ? 1 : 0));
  pill->SetBorderScale(kButtonHeight / (2 * theme::kPillSlice));
  GameObject* object = pill->gameObject();
  Text* label = UiKit::Label(object, "Label", UiLayout::Stretch(), row.title, theme::kFontCaption, ink, true);
  // The pill is sized from the text and not the text from the pill, so the title must stay on one
  // line.
  label->SetWrap(false);
  const float labelWidth = label->preferredWidth();
  // A label 150 wide gives 150 + 72 = 222; an icon adds 36 + 8, making 266.
  float width = labelWidth + 2 * kLabelPadding;
  if (!row.icon.empty()) {
    // The icon before the label: a lock while a locked page is closed, a
    // star in its place once it is open.
    width += kSideIcon + 8;
    // Moves the label's left edge to 36 + 36 + 8 = 80. In the 266 wide pill that leaves 266 - 80 -
    // 36 = 150, just the measured text.
    UiBuilder::Apply(label->gameObject()->GetComponent<RectTransform>(),
                     UiLayout::Stretch(kLabelPadding + kSideIcon + 8, 0, kLabelPadding, 0));
    const bool locks = row.opensAtLevel > 0;
    GameObject* icon =
        UiKit::Icon(object, locks ? "Lock" : "Icon",
                    UiLayout::At({0, 0.5f}, {kSideIcon, kSideIcon}, {kLabelPadding - 4, 0}), row.icon, ink)
            ->gameObject();
    // The lock and the star share one spot, so one of them should be hidden at a time; the star
    // starts hidden. Parts has room for a single pair, so a second row with an opening level would
    // replace the first one's.
    if (locks) {
      parts.bonusLock = icon;
      parts.bonusMarker =
          UiKit::Icon(object, "Open", UiLayout::At({0, 0.5f}, {kSideIcon, kSideIcon}, {kLabelPadding - 4, 0}),
                      theme::kIconStar, theme::kGold)
              ->gameObject();
      parts.bonusMarker->SetActive(false);
    }
  }
  UiBuilder::Apply(pill->rectTransform(), UiLayout::At({0, 0.5f}, {width, kButtonHeight}, {x, 0}));
  // Added after the label and icons because it has to be the last child; put new children of the
  // pill before it.
  Image* marker = UiBuilder::AddImage(object, "NewMarker", UiLayout::At({1, 1}, {kMarkerSide, kMarkerSide}, {-10, -6}),
                                      UiBuilder::RoundedRect(static_cast<int>(kMarkerSide / 2)), theme::kAccent);
  marker->raycastTarget = false;

  Button* button = object->AddComponent<Button>();
  button->targetGraphic = pill;
  button->pressedColor = theme::kSurfaceAlt;
  MySwitcherPages* target = &switcher;
  button->onClick.AddListener([target, page] { target->SwitchPage(page); });
  switcher.buttonPage[page] = pill;
  return width;
}

}  // namespace

PageRow::Parts PageRow::Build(GameObject* parent, float height) {
  Parts parts;
  Image* strip = UiBuilder::AddImage(
      parent, "PageButtons",
      UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, height}}, Color::Clear());
  GameObject* view = strip->gameObject();
  view->AddComponent<RectMask2D>();
  RectTransform* content = UiBuilder::Child(view, "Content", UiLayout::At({0, 0.5f}, {0, height}));
  MySwitcherPages* switcher = view->AddComponent<MySwitcherPages>();
  parts.switcher = switcher;
  switcher->highlightedColor = theme::kPageHighlighted;
  switcher->grayColor = theme::kPageGray;
  switcher->bonushighlightedColor = theme::kBonusHighlighted;
  switcher->bonusgrayColor = theme::kBonusGray;
  switcher->challengelightedColor = theme::kChallengeHighlighted;
  switcher->challengegrayColor = theme::kChallengeGray;

  float x = theme::kSpacing;
  for (int page = 0; page < MySwitcherPages::kPages; ++page)
    x += PageButton(content->gameObject(), page, x, *switcher, parts) + kGap;
  // After the loop x lies one gap past the last button, so that gap is taken off and the right
  // margin added. Buttons of 200 and 100 give 200 + 8 + 100 = 308 plus kSpacing at both ends.
  content->sizeDelta = {x + theme::kSpacing - kGap, height};

  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = ScrollRect::MovementType::Elastic;

  // Has to follow the loop, which fills in the marker; it stays null if no page has an opening
  // level.
  switcher->bonusIm = parts.bonusMarker;
  return parts;
}
