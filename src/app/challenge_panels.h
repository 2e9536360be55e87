#pragma once
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class MainController;
class Side;

// The board screen's challenge panels: the start panel over the board (the
// limit and a start button), the timer pill under the top bar (a clock and
// the count, large enough to read at arm's length) and the time-over card
// with its restart and leave buttons. The time-over card sits at the top
// with no overlay: the board under it can still be painted.
class ChallengePanels {
 public:
  // What the board's clock writes on and shows.
  struct Clock {
    engine::Text* timerTxt = nullptr;
    engine::GameObject* timerPanel = nullptr;
    engine::GameObject* timeIsOverPanel = nullptr;
    engine::Text* timeToCompleteInfoTxt = nullptr;
    engine::Text* timeToCompleteInfoFailedTxt = nullptr;
  };

  // Builds the panels hidden under `parent` and wires the start panel into
  // the controller; the clock's parts go to the board once it exists. The
  // tips in the clock's place (the zoom tip) make way while it shows.
  static Clock Build(engine::GameObject* parent, MainController& controller, std::vector<engine::GameObject*> tips);
  static void Wire(const Clock& clock, Side& side);
};
