// The works tab at a glance, on the game's real scene: each tile's
// percentage painted, the All / In progress / Finished filter remembered
// between visits, and the finished check mark that a restart takes away.
#include <gtest/gtest.h>

#include "library/game_scene_fixture.h"
#include "library/library_item.h"
#include "library/works_filter.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/text.h"

namespace library_test {
namespace {

class WorksGlance : public GameSceneTest {
 protected:
  // Past the welcome panel, which would take the taps.
  void BeforeBuild(DeploymentConfig&) override { PlayerPrefs::SetInt("PoliceAccepted", 1); }
  WorksFilter* Filter() {
    for (GameObject* at = controller().footerParts.myJobGridLayout->gameObject(); at; at = at->parent()) {
      if (auto* filter = at->GetComponent<WorksFilter>()) return filter;
    }
    return nullptr;
  }
  void ShowWorks() {
    controller().OnTabClick(0);
    eng_.RunFrames(2);
    controller().OnTabClick(1);
    eng_.RunFrames(2);
  }
  // The works shown, each with its percentage.
  std::vector<std::pair<std::string, int>> Shown() {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& child : controller().footerParts.myJobGridLayout->gameObject()->children()) {
      const auto* item = child->GetComponent<LibraryItem>();
      if (item && child->activeSelf() && !child->destroyPending())
        out.emplace_back(item->itemName, WorksFilter::ShownPercent(child.get()));
    }
    return out;
  }
  void Press(WorkProgress::Filter filter) {
    TapOn(Filter()->buttons[static_cast<int>(filter)]->gameObject());
    eng_.RunFrames(1);
  }
};

using List = std::vector<std::pair<std::string, int>>;

TEST_F(WorksGlance, TilesShowTheirPercentageAndTheFilterIsRemembered) {
  PlayerPrefs::SetString("mywork_items", "done|half|quarter|tiny");
  PlayerPrefs::SetString("item_status_done", "complete");
  PlayerPrefs::SetString("game_progress_done", "0000");  // finished counts as all, whatever was saved before
  for (const char* name : {"half", "quarter", "tiny"})
    PlayerPrefs::SetString(std::string("item_status_") + name, "painting");
  PlayerPrefs::SetString("game_progress_half", "1100");
  PlayerPrefs::SetString("game_progress_quarter", "0010");
  PlayerPrefs::SetString("game_progress_tiny", "1" + std::string(299, '0'));
  ShowWorks();
  ASSERT_NE(Filter(), nullptr);
  EXPECT_EQ(Shown(), (List{{"done", 100}, {"half", 50}, {"quarter", 25}, {"tiny", 1}}));

  Press(WorkProgress::Filter::Finished);
  EXPECT_EQ(Shown(), (List{{"done", 100}}));
  Press(WorkProgress::Filter::InProgress);
  EXPECT_EQ(Shown(), (List{{"half", 50}, {"quarter", 25}, {"tiny", 1}}));

  // Away to the library and back: the same filter, on the rebuilt tiles.
  ShowWorks();
  EXPECT_EQ(Filter()->filter(), WorkProgress::Filter::InProgress);
  EXPECT_EQ(Shown(), (List{{"half", 50}, {"quarter", 25}, {"tiny", 1}}));
  EXPECT_EQ(PlayerPrefs::GetInt("works_filter"), 1) << "kept for the next start too";

  Press(WorkProgress::Filter::All);
  EXPECT_EQ(Shown().size(), 4u);
}

// A finished picture's tile (a won challenge among them) shows its title
// whole: no badge lies over the title band.
TEST_F(WorksGlance, NoBadgeLiesOverATilesTitle) {
  PlayerPrefs::SetString("mywork_items", "tractor|fox");
  for (const char* name : {"tractor", "fox"}) PlayerPrefs::SetString(std::string("item_status_") + name, "complete");
  PlayerPrefs::SetInt("chalengeComplete_tractor", 1);
  ShowWorks();
  Wait(0.5);
  int looked = 0;
  for (const auto& child : controller().footerParts.myJobGridLayout->gameObject()->children()) {
    if (!child->GetComponent<LibraryItem>() || !child->activeSelf()) continue;
    GameObject* band = child->FindDescendant("Caption");
    ASSERT_TRUE(band && band->activeInHierarchy());
    const Rect title = band->GetComponent<RectTransform>()->screenRect();
    for (const char* name : {"PercentBadge", "New", "Challenge", "Limit"}) {
      GameObject* badge = child->FindDescendant(name);
      if (!badge || !badge->activeInHierarchy()) continue;
      EXPECT_FALSE(badge->GetComponent<RectTransform>()->screenRect().Overlaps(title)) << name << " over the title";
    }
    ++looked;
  }
  EXPECT_EQ(looked, 2);
}

TEST_F(WorksGlance, AFilterThatLeavesNothingSaysSo) {
  PlayerPrefs::SetString("mywork_items", "half");
  PlayerPrefs::SetString("item_status_half", "painting");
  PlayerPrefs::SetString("game_progress_half", "1100");
  ShowWorks();
  Press(WorkProgress::Filter::Finished);
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(GameSceneTest::Shown(Filter()->emptyLine->gameObject()));
  EXPECT_EQ(Filter()->emptyLine->text(), "No finished pictures yet");
  Press(WorkProgress::Filter::All);
  EXPECT_FALSE(GameSceneTest::Shown(Filter()->emptyLine->gameObject()));
}

TEST(WorkProgressRule, PercentOfAProgressString) {
  struct Case {
    const char* progress;
    int percent;
  };
  for (const Case& c : {Case{"", 0}, Case{"0000", 0}, Case{"1111", 99}, Case{"1010", 50}, Case{"2000", 25}}) {
    EXPECT_EQ(WorkProgress::PercentOf(c.progress), c.percent) << c.progress;
  }
}

// A library tile that once showed the finished mark is shown again after
// the picture was restarted: the mark must go with the status.
TEST_F(WorksGlance, AFinishedTileKeepsItsCheckMarkAndARestartedOneLosesIt) {
  std::vector<LibraryItem*> items;
  controller().boardScreenParts.canvasOfHome->GetComponentsInChildren(items, true);
  LibraryItem* rabbit = nullptr;
  for (LibraryItem* item : items) {
    if (item->itemName == "rabbit") rabbit = item;
  }
  ASSERT_NE(rabbit, nullptr) << "the built-in rabbit has a tile on the first page";
  PlayerPrefs::SetString("item_status_rabbit", "complete");
  rabbit->StateUpdate();
  rabbit->InterfaceUpdate();
  ASSERT_TRUE(rabbit->finishedIs->activeSelf());

  controller().OnLibraryItemClicked(rabbit);
  Wait(0.5);
  ASSERT_TRUE(GameSceneTest::Shown(controller().completionParts.endDialog)) << "opened finished";
  controller().OnMainBackClick();
  Wait(0.5);
  EXPECT_TRUE(rabbit->finishedIs->activeSelf()) << "still finished";

  controller().OnLibraryItemClicked(rabbit);
  Wait(0.5);
  controller().ReplayGame();
  Wait(0.5);
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_rabbit"));
  controller().OnMainBackClick();
  Wait(0.5);
  EXPECT_FALSE(rabbit->finishedIs->activeSelf()) << "restarted: no longer finished";
}

}  // namespace
}  // namespace library_test
