/*
 * Filters the playable catalogue by the typed text and shows the hits as freshly built tiles.
 * Opening the view passes the field's present text to ShowMatches, and later edits reach the same
 * method through the field's listener. Each run empties the result grid first, then takes tiles
 * from CatalogueSync, so results never pile up. MainController::inst supplies the catalogue, the
 * page measurements and the last opened tile.
 */
#include "library/library_search.h"

#include "library/library_item.h"
#include "library/main_controller.h"
#include "library/picture_search.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "services/picture_titles.h"
#include "services/shown.h"

using engine::GameObject;

void LibrarySearch::Start() {
  if (searchField) searchField->onValueChanged.AddListener([this](const std::string& query) { ShowMatches(query); });
}

void LibrarySearch::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Find)) return;
  // With the view already open, the key only returns the focus to the field; the results stay as
  // they are.
  if (Shown::Is(searchView)) {
    if (searchField) searchField->Focus();
  } else {
    Open();
  }
}

void LibrarySearch::Open() {
  Shown::Set(searchView, true);
  if (!searchField) return;
  searchField->Focus();
  // Run directly, so the result line shows its hint even if the player types nothing.
  ShowMatches(searchField->text());
}

void LibrarySearch::Close() {
  if (searchField) {
    searchField->Blur();
    searchField->SetText("");
  }
  ClearResults();
  Shown::Set(searchView, false);
}

void LibrarySearch::ClearResults() {
  if (!results) return;
  GameObject* grid = results->gameObject();
  MainController* controller = MainController::inst;
  // The loop ends because DestroyImmediate takes the child out of the grid at once; with a delayed
  // destruction the count would not fall.
  while (grid->childCount() > 0) {
    GameObject* tile = grid->child(grid->childCount() - 1);
    // The controller keeps a raw pointer to the tile that opened the last picture; it would dangle
    // once that tile is destroyed.
    if (controller && controller->lItemBefore && controller->lItemBefore->gameObject() == tile)
      controller->lItemBefore = nullptr;
    GameObject::DestroyImmediate(tile);
  }
}

void LibrarySearch::ShowMatches(const std::string& query) {
  ClearResults();
  MainController* controller = MainController::inst;
  if (!controller || !results) return;
  // The library's columns and cells, as on the pages.
  if (const engine::GridLayoutGroup* page = controller->catalogueParts.contentLayout) {
    // Copied on every search, because LayoutGrids can give the pages new columns and cell sizes.
    results->constraint = page->constraint;
    results->constraintCount = page->constraintCount;
    results->cellSize = page->cellSize;
  }
  // A query that folds to nothing or to spaces counts as not typed: no tiles are made and the hint
  // is shown.
  const bool typed = PictureSearch::Fold(query).find_first_not_of(' ') != std::string::npos;
  int found = 0;
  if (typed) {
    for (const CatalogueSync::Playable& picture : controller->catalogueSync().PlayablePictures()) {
      // A hit on either the display title or the catalogue name is enough.
      if (!PictureSearch::Matches(PictureTitles::For(picture.name), query) &&
          !PictureSearch::Matches(picture.name, query))
        continue;
      // Only tiles really made are counted, so the number shown agrees with the grid.
      if (LibraryItem* tile = controller->catalogueSync().MakeTileFor(picture)) {
        CatalogueSync::PutTile(tile->gameObject(), results->gameObject(), false);
        ++found;
      }
    }
  }
  if (typed) engine::Log::Info("Search \"" + query + "\": " + std::to_string(found) + " found");
  if (!resultLine) return;
  if (!typed)
    resultLine->SetText("Type a picture's name");
  else if (found == 0)
    resultLine->SetText("No picture matches \"" + query + "\"");
  else
    resultLine->SetText(std::to_string(found) + (found == 1 ? " picture" : " pictures"));
}
