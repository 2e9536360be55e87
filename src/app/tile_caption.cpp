/*
 * On enable, shows the band only for a named item whose parent is one of the two listed grids, so
 * the tile must be in its grid before it is enabled.
 */
#include "app/tile_caption.h"

#include "library/library_item.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "services/picture_titles.h"

void TileCaption::OnEnable() {
  if (!item || !band || !text) return;
  const engine::GameObject* grid = gameObject()->parent();
  const bool listed = grid && (grid->name() == kWorksGrid || grid->name() == kCreationsGrid);
  band->SetActive(listed && !item->itemName.empty());
  if (band->activeSelf()) text->SetText(PictureTitles::For(item->itemName));
}
