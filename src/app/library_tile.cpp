#include "app/library_tile.h"

#include "library/library_item.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// The tile sits inside its grid cell with this margin, so neighbours keep a gap.
constexpr float kCellMargin = 12;
constexpr float kBadgeInset = kCellMargin + 6;

GameObject* Badge(GameObject* parent, const char* name, std::string_view image, Vec2 corner) {
  const Vec2 inward{corner.x == 0 ? kBadgeInset : -kBadgeInset, corner.y == 0 ? kBadgeInset : -kBadgeInset};
  Image* badge = UiBuilder::AddImage(parent, name, UiLayout::At(corner, {theme::kBadgeSize, theme::kBadgeSize}, inward),
                                     Assets::LoadSprite(image));
  badge->raycastTarget = false;
  badge->gameObject()->SetActive(false);
  return badge->gameObject();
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
  // Badges after the picture, so they are drawn over it.
  item->newIs = Badge(tile, "New", theme::kBadgeNew, {0, 1});
  item->chalengeGo = Badge(tile, "Challenge", theme::kBadgeChallenge, {1, 1});
  item->finishedIs = Badge(tile, "Finished", theme::kBadgeFinished, {1, 0});
  button->onClick.AddListener([item] { item->OnClick(); });
  tile->SetActive(true);
  return tile;
}
