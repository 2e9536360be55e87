#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ContentContainer;

// The player's level over the library: the level number in a badge, a row of
// ten level marks that turn white as levels are reached, and the share of
// finished pictures; with the level counter that drives them and its panels
// (the congratulation with its medal, the bonus page announcement).
class LevelDisplay {
 public:
  struct Strip {
    engine::Text* amount = nullptr;
    engine::Text* percents = nullptr;
    engine::GameObject* updatingPanel = nullptr;
    engine::GameObject* playerImage = nullptr;
  };
  // The strip, laid out in `parent` (a rect on a coloured background).
  static Strip BuildStrip(engine::GameObject* parent);
  // A row of the ten level marks over their rail: child 0 the rail, child i the mark of level i.
  static engine::GameObject* Marks(engine::GameObject* parent, float markSide);
  // Puts the level counter on `pages` (the parent of the page grids) and
  // builds its panels under `panels`.
  static ContentContainer* Attach(engine::GameObject* pages, const Strip& strip, engine::GameObject* panels,
                                  engine::GameObject* bonusLock, engine::GameObject* bonusMarker);
};
