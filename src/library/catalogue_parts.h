#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/bounds.h"
#include "services/saved_state.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Texture;
}  // namespace engine

class BuiltInSource;

// What the library's pictures are placed into and made of: the page grids,
// the tile template, the built-in pictures. Wired by the scene into the
// application controller, which holds them as its own fields.
struct CatalogueParts {
  using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

  static constexpr const char* MyKeyofPref = saved_state::kLibraryItemsKey;

  // The library pages' grids (LibraryPages says which page fills which).
  engine::GridLayoutGroup* contentLayout = nullptr;
  engine::GridLayoutGroup* contentLayoutNew = nullptr;
  engine::GridLayoutGroup* contentLayoutThree = nullptr;
  engine::GridLayoutGroup* contentLayoutFore = nullptr;
  engine::GridLayoutGroup* contentLayoutFive = nullptr;
  engine::GridLayoutGroup* contentLayoutSix = nullptr;
  engine::GridLayoutGroup* contentLayoutSeven = nullptr;
  engine::GridLayoutGroup* contentLayoutEight = nullptr;
  engine::GridLayoutGroup* contentLayoutNine = nullptr;
  engine::GridLayoutGroup* contentLayoutTen = nullptr;
  engine::GridLayoutGroup* contentLayoutEleven = nullptr;
  // The grids in page order.
  std::vector<engine::GridLayoutGroup*> PageGrids() const;

  Prefab tileTemplate;                           // makes one LibraryItem under parent
  engine::GameObject* downloadObjsTr = nullptr;  // fetched tiles waiting for their images: active, not drawn
  std::vector<std::string> allObjs;              // every name placed this run, in order

  // Built-in picture i: colour image, grey image, name, challenge flag.
  std::vector<std::shared_ptr<engine::Texture>> coloredSprites;
  std::vector<std::shared_ptr<engine::Texture>> noColoredSprites;
  std::vector<std::string> builtInNames;
  std::vector<bool> toChallenge;  // may be shorter: missing reads as false
  // Decodes a built-in picture the arrays do not hold yet; none: they hold all there are.
  std::shared_ptr<BuiltInSource> builtInSource;

  double catalogueTimeoutSeconds =
      engine::bounds::kWebTimeoutSeconds;  // a store that does not answer is given up after this
};
