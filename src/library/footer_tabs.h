#pragma once
#include <memory>
#include <string>

namespace engine {
class Component;
class GridLayoutGroup;
class Texture;
}  // namespace engine
class CatalogueSync;
class LibraryItem;
struct CatalogueParts;
struct FooterParts;

// The footer's tabs: which one is shown, what showing one does (the library
// fetches again, the works and the creations rebuild their grids) and the
// offline banner a tab brings up when it is due.
class FooterTabs {
 public:
  FooterTabs(engine::Component& owner, FooterParts& parts, CatalogueParts& pictures, CatalogueSync& catalogue,
             LibraryItem*& opened)
      : owner_(owner), parts_(parts), pictures_(pictures), catalogue_(catalogue), opened_(opened) {}

  void OnTabClick(int tabIndex);
  void SetFooterActive(int footerIndex);
  void DoTab(int tabIndex);

  // Works and creations.
  void OnMyJobClick();
  void OnMakeTabClick();
  void OnBackFromCreateScreen();

 private:
  // A works or creations tile; false, logged, for a name that cannot be a file name.
  bool AddTile(engine::GridLayoutGroup* grid, const std::string& name, std::shared_ptr<engine::Texture> color,
               std::shared_ptr<engine::Texture> gray);

  engine::Component& owner_;  // the application controller: its delayed steps
  FooterParts& parts_;
  CatalogueParts& pictures_;
  CatalogueSync& catalogue_;
  LibraryItem*& opened_;  // the tile that opened the picture; forgotten when its grid is rebuilt
};
