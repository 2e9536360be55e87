#pragma once
#include <array>
#include <cstdint>

#include "platform/loop/routine.h"
#include "platform/rendering/sprite.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The level display over the library. Sits on the parent of the page grids:
// its children are the pages, its grandchildren the tiles it counts.
class ContentContainer : public engine::Component {
 public:
  static constexpr int kLevels = 11;  // 0 to 10

  static inline int level = 0;

  float childsInContents = 0;
  std::int16_t numberColored = 0;
  int percent = 0;
  engine::Text* amount = nullptr;    // the stored level
  engine::Text* percents = nullptr;  // the stored percentage and "%"
  engine::GameObject* updatingPanel = nullptr;
  engine::GameObject* playerImage = nullptr;  // child 0 the base, child i the mark of level i
  std::array<engine::Sprite, kLevels> medals{};
  engine::GameObject* levelCongratsPanel = nullptr;
  engine::Image* mainSprite = nullptr;
  engine::Text* congratsTxt = nullptr;
  engine::GameObject* bonusLevelPanel = nullptr;
  engine::GameObject* bonusLevelOpenPanel = nullptr;
  engine::GameObject* bonusIm = nullptr;

  void CheckChilds();

  // The level a count earns: 1 for any finished picture, then level n + 1
  // from n² percent on, up to 10; `current` when nothing is finished.
  static int LevelFor(int finished, int percentage, int current);

  // The stored "Level" (0 to 10) and "Percent" (0 to 100). A value outside
  // its range cannot have been reached, so it is ignored (read as 0) and the
  // next count replaces it; logged once per run and key.
  static int StoredLevel();
  static int StoredPercent();

  // Opaque white on child 1 up to child `upTo` of `marks`, as far as they exist.
  static void WhitenMarks(engine::GameObject* marks, int upTo);

 protected:
  void OnEnable() override;

 private:
  engine::Routine Refreshing();
  engine::Routine Congratulate(int reached);
  void ShowBonusMarkerWhenDue();
};
