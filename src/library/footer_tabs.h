#pragma once
#include <memory>
#include <string>

#include "library/daily_tab.h"
#include "library/footer_parts.h"

namespace engine {
class Component;
class GridLayoutGroup;
class Texture;
}  // namespace engine
class CatalogueSync;
class LibraryItem;
struct CatalogueParts;

// The footer's tabs: which one is shown, what showing one does (the library
// fetches again, the works, the day's picture and the creations rebuild) and the
// offline banner a tab brings up when it is due.
class FooterTabs {
 public:
  FooterTabs(engine::Component& owner, FooterParts& parts, CatalogueParts& pictures, CatalogueSync& catalogue,
             LibraryItem*& opened)
      : owner_(owner),
        parts_(parts),
        pictures_(pictures),
        catalogue_(catalogue),
        opened_(opened),
        daily_(parts.daily, pictures, catalogue, opened) {}

  void OnTabClick(int tabIndex);
  void SetFooterActive(int footerIndex);
  void DoTab(int tabIndex);

  // Works and creations.
  void OnMyJobClick();
  void OnMakeTabClick();
  void OnBackFromCreateScreen();

  DailyTab& daily() { return daily_; }

 private:
  // A works or creations tile; false, logged, for a name that cannot be a file name.
  bool AddTile(engine::GridLayoutGroup* grid, const std::string& name, std::shared_ptr<engine::Texture> color,
               std::shared_ptr<engine::Texture> gray);

  engine::Component& owner_;  // the application controller: its delayed steps
  FooterParts& parts_;
  CatalogueParts& pictures_;
  CatalogueSync& catalogue_;
  LibraryItem*& opened_;  // the tile that opened the picture; forgotten when its grid is rebuilt
  DailyTab daily_;
};
