#pragma once
#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class LibraryItem;

// In the player's works and creations a tile carries the picture's title
// in a band along its foot, so a list of pictures begun reads as names;
// on the library's pages, where the pictures speak for themselves, it
// does not. Decided each time the tile is shown.
class TileCaption : public engine::Component {
 public:
  static constexpr const char* kWorksGrid = "MyJobGrid";
  static constexpr const char* kCreationsGrid = "CreateGrid";

  LibraryItem* item = nullptr;
  engine::GameObject* band = nullptr;
  engine::Text* text = nullptr;

 protected:
  void OnEnable() override;
};
