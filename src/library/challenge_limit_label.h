#pragma once
#include "platform/scene/component.h"

namespace engine {
class Text;
}  // namespace engine
class LibraryItem;

// The time limit on a challenge tile's badge: the seconds the picture would
// get if opened now (its own limit, or the one for the challenges won so
// far). Written each time the badge is shown and each time the challenge
// page is, so a win updates it by the next visit of the page.
class ChallengeLimitLabel : public engine::Component {
 public:
  const LibraryItem* item = nullptr;
  engine::Text* text = nullptr;

  void Refresh();

 protected:
  void OnEnable() override;
};
