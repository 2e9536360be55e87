#include "app/library_tile.h"

#include "app/fit_to_text.h"
#include "app/shown_with.h"
#include "app/tile_caption.h"
#include "app/ui_kit.h"
#include "library/challenge_limit_label.h"
#include "library/library_item.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// The tile sits inside its grid cell with this margin, so neighbours keep a gap.
constexpr float kCellMargin = 12;
constexpr float kBadgeInset = kCellMargin + 6;
constexpr float kCaptionHeight = 64;

GameObject* Badge(GameObject* parent, const char* name, std::string_view image, Vec2 corner) {
  const Vec2 inward{corner.x == 0 ? kBadgeInset : -kBadgeInset, corner.y == 0 ? kBadgeInset : -kBadgeInset};
  Image* badge = UiBuilder::AddImage(parent, name, UiLayout::At(corner, {theme::kBadgeSize, theme::kBadgeSize}, inward),
                                     Assets::LoadSprite(image));
  badge->raycastTarget = false;
  badge->gameObject()->SetActive(false);
  return badge->gameObject();
}

// The challenge's limit in a coral pill at the tile's foot, shown with its
// badge, so a player sees how long each visible challenge gives before
// opening it; the picture leaves it that room, and the pill grows with
// its text.
void LimitPill(GameObject* tile, LibraryItem* item) {
  constexpr Vec2 kPill{124, 54};
  Image* pill =
      UiBuilder::AddImage(tile, "Limit", UiLayout::At({0.5f, 0}, kPill, {0, kCellMargin + 6}),
                          Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kChallengeHighlighted);
  pill->SetBorderScale(kPill.y / (2 * theme::kPillSlice));
  pill->raycastTarget = false;
  Text* seconds = UiKit::Label(pill->gameObject(), "Seconds", UiLayout::Stretch(), "", theme::kFontCaption,
                               theme::kTextOnPrimary, true);
  FitToText::On(pill->gameObject(), seconds);
  auto* label = item->chalengeGo->AddComponent<ChallengeLimitLabel>();
  label->item = item;
  label->text = seconds;
  ShownWith* follow = tile->AddComponent<ShownWith>();
  follow->leader = item->chalengeGo;
  follow->follower = pill->gameObject();
  item->limitRoom = kPill.y + 12;
}

}  // namespace

GameObject* LibraryTile::Make(GameObject* parent) {
  // Built switched off, so the item's set-up does not run on a half-made tile.
  GameObject* tile = GameObject::Create("LibraryItem", parent);
  tile->SetActive(false);
  RequireRectTransform(tile);
  Image* card = UiBuilder::AddImage(tile, "Card", UiLayout::Stretch(kCellMargin, kCellMargin, kCellMargin, kCellMargin),
                                    Assets::LoadSprite(theme::kTileImage, theme::kTileSlice), theme::kSurface);
  Image* picture = UiBuilder::AddImage(tile, "Picture", UiLayout::Centered({0, 0}), Color::White());
  picture->raycastTarget = false;
  picture->SetPreserveAspect(true);

  Button* button = tile->AddComponent<Button>();
  button->targetGraphic = card;
  LibraryItem* item = tile->AddComponent<LibraryItem>();
  item->image = picture;
  // The title band in the works, over the picture and under the badges.
  Image* band = UiBuilder::AddImage(tile, "Caption",
                                    UiLayout{.anchorMin = {0, 0},
                                             .anchorMax = {1, 0},
                                             .pivot = {0.5f, 0},
                                             .position = {0, kCellMargin},
                                             .size = {-2 * kCellMargin, kCaptionHeight}},
                                    theme::kSurface.WithAlpha(0.88f));
  band->raycastTarget = false;
  Text* caption = UiKit::Label(band->gameObject(), "Title", UiLayout::Stretch(24, 0, theme::kBadgeSize + 16, 0), "",
                               theme::kFontSmall, theme::kTextPrimary, true);
  caption->SetAlignment(TextAnchor::MiddleLeft);
  band->gameObject()->SetActive(false);
  TileCaption* title = tile->AddComponent<TileCaption>();
  title->item = item;
  title->band = band->gameObject();
  title->text = caption;
  // Badges after the picture, so they are drawn over it.
  item->newIs = Badge(tile, "New", theme::kBadgeNew, {0, 1});
  item->chalengeGo = Badge(tile, "Challenge", theme::kBadgeChallenge, {1, 1});
  LimitPill(tile, item);
  item->finishedIs = Badge(tile, "Finished", theme::kBadgeFinished, {1, 0});
  item->linkIs = Badge(tile, "Link", theme::kBadgeLink, {0, 0});
  button->onClick.AddListener([item] { item->OnClick(); });
  tile->SetActive(true);
  return tile;
}
