#pragma once
#include <array>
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

  // The library pages, in page order (see PageGrids).
  engine::GridLayoutGroup* contentLayout = nullptr;        // 0 popular
  engine::GridLayoutGroup* contentLayoutNew = nullptr;     // 1 new, and unknown categories
  engine::GridLayoutGroup* contentLayoutThree = nullptr;   // 2 easy
  engine::GridLayoutGroup* contentLayoutFore = nullptr;    // 3 world
  engine::GridLayoutGroup* contentLayoutFive = nullptr;    // 4 food
  engine::GridLayoutGroup* contentLayoutSix = nullptr;     // 5 animals
  engine::GridLayoutGroup* contentLayoutSeven = nullptr;   // 6 nature
  engine::GridLayoutGroup* contentLayoutEight = nullptr;   // 7 halloween
  engine::GridLayoutGroup* contentLayoutNine = nullptr;    // 8 new year
  engine::GridLayoutGroup* contentLayoutTen = nullptr;     // 9 bonus, built-in pictures only
  engine::GridLayoutGroup* contentLayoutEleven = nullptr;  // 10 challenges
  std::array<engine::GridLayoutGroup*, 11> PageGrids() const {
    return {contentLayout,     contentLayoutNew, contentLayoutThree, contentLayoutFore,
            contentLayoutFive, contentLayoutSix, contentLayoutSeven, contentLayoutEight,
            contentLayoutNine, contentLayoutTen, contentLayoutEleven};
  }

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
