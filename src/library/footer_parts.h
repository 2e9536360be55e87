#pragma once
#include <array>

#include "library/daily_parts.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
}  // namespace engine
class LowestButton;
class MainCreater;

// The footer, the two tabs it opens besides the library (works and
// creations) and the offline banner it brings up. Wired by the scene into the
// application controller's footerParts.
struct FooterParts {
  static constexpr int kTabs = 4;

  // Button and view of each tab; tab 2 is the picture of the day.
  std::array<LowestButton*, kTabs> downButtons{};
  std::array<engine::GameObject*, kTabs> tabsView{};
  int thisTab = 0;  // the footer tab the board returns to

  // Works and creations.
  engine::GridLayoutGroup* myJobGridLayout = nullptr;
  engine::GameObject* noJobs = nullptr;
  engine::GridLayoutGroup* createTabGridLayout = nullptr;  // child 0 is the creator button
  engine::GameObject* createListObjs = nullptr;
  engine::GameObject* makeScreen = nullptr;
  MainCreater* mOc = nullptr;  // the creator on makeScreen

  DailyParts daily;

  // The offline banner, due after a while without the network.
  engine::GameObject* builtInBanner = nullptr;
  float timeToBanner = 75;  // offline seconds left before the banner is due
  bool isItTimeToBanner = false;
};
