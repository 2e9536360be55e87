// The library's pictures: built-in table, cached and fetched catalogue.
#include "library/main_controller.h"

#include "platform/grid_layout_group.h"

// Gathers the page grids in one array so that LayoutGrids can size them in a single loop instead
// of naming each field. A grid that the scene left unassigned stays in its slot as null, so
// whoever walks the array must check each entry before using it.
std::array<engine::GridLayoutGroup*, 11> MainController::PageGrids() const {
  return {contentLayout,      contentLayoutNew,   contentLayoutThree, contentLayoutFore,
          contentLayoutFive,  contentLayoutSix,   contentLayoutSeven, contentLayoutEight,
          contentLayoutNine,  contentLayoutTen,   contentLayoutEleven};
}

std::vector<LItem> MainController::GetLibraryObjs(std::string_view) const { return {}; }
std::vector<LItem> MainController::GetDownloadedObjs() const { return {}; }
void MainController::GetDataFromServer(const std::string&) {}
void MainController::AddObjToHome(const LItem&, bool) {}
void MainController::PlaceLibrary() {}
std::string MainController::StartAddress() { return {}; }
engine::Routine MainController::FetchCatalogue(std::string) { co_return; }
