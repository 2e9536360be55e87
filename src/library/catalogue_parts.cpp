/*
 * Resolves each page's member pointer against this object; unset grids stay as nulls, keeping
 * indexes equal to page numbers.
 */
#include "library/catalogue_parts.h"

#include "library/library_pages.h"

std::vector<engine::GridLayoutGroup*> CatalogueParts::PageGrids() const {
  std::vector<engine::GridLayoutGroup*> grids;
  grids.reserve(LibraryPages::kCount);
  for (const LibraryPage& page : LibraryPages::kAll) grids.push_back(this->*page.grid);
  return grids;
}
