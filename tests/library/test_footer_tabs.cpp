/*
 * Drives the library screen's controller through footer taps, banner waits, panel toggles and tile
 * taps, then reads back what is shown. FooterTabs builds the footer, the works and creations area
 * and the banner; OpeningATile adds plain panels for the library and board canvases, so the
 * hand-over of a picture can be checked by which panels show. Results are also read from state
 * outside the controller: PlayerPrefs, StateOfGame and the UrlOpener request list. Order matters
 * in the banner tests, because the Network override must be set before the Wait whose seconds are
 * meant to count as offline.
 */
#include <gtest/gtest.h>

#include "library/screens_fixture.h"
#include "support/data_log_capture.h"

namespace screens_test {
namespace {

class FooterTabs : public ScreensTest {
 protected:
  FooterTabs() {
    AddFooter();
    AddWorksAndCreations();
    banner_ = AddBanner();
  }
  // Reads the object the controller switches on and off, while BannerButton goes through banner_,
  // so the tests rely on AddBanner wiring both to the same banner.
  bool BannerShown() { return Shown(controller().footerParts.builtInBanner); }
  Button* BannerButton() { return banner_->button; }
  BuiltInBanner* banner_;
};

TEST_F(FooterTabs, AFooterTapSelectsItsButtonAndViewAndRebuildsThatTab) {
  // The saved name must be in place before the tap, because the tap is what rebuilds the works
  // grid from it: "fox" gives the cells "fox" and "Empty".
  PlayerPrefs::SetString("mywork_items", "fox");
  Frames();
  MainController& mc = controller();
  mc.footerParts.downButtons[1]->OnClick();
  EXPECT_EQ(mc.footerParts.thisTab, 1);
  for (int i = 0; i < FooterParts::kTabs; ++i) {
    SCOPED_TRACE("button " + std::to_string(i));
    const bool selected = i == 1;
    const LowestButton& tab = *mc.footerParts.downButtons[i];
    // With equal textures the next check would pass whichever state the button showed, so the two
    // must differ first.
    ASSERT_NE(tab.stateOn.texture, tab.stateOff.texture) << "tab " << i;
    EXPECT_EQ(tab.myImage->sprite().texture, selected ? tab.stateOn.texture : tab.stateOff.texture);
    EXPECT_EQ(mc.footerParts.downButtons[i]->myText->color(),
              selected ? mc.footerParts.downButtons[i]->colorBttnOn : mc.footerParts.downButtons[i]->colorBttnOff);
    // A tab may have no view of its own, so an empty slot is skipped and only its button is
    // checked.
    if (mc.footerParts.tabsView[i]) {
      EXPECT_EQ(Shown(mc.footerParts.tabsView[i]), selected);
    }
  }
  EXPECT_EQ(CellsOf(mc.footerParts.myJobGridLayout), (std::vector<std::string>{"fox", "Empty"}));

  // A second tap shows that the selection moves: view 1, opened above, has to be hidden again when
  // view 3 appears.
  mc.footerParts.downButtons[3]->OnClick();
  EXPECT_EQ(mc.footerParts.thisTab, 3);
  EXPECT_TRUE(Shown(mc.footerParts.tabsView[3]));
  EXPECT_FALSE(Shown(mc.footerParts.tabsView[1]));
  EXPECT_EQ(CellsOf(mc.footerParts.createTabGridLayout), (std::vector<std::string>{"makeButton", "Empty"}));
}

TEST_F(FooterTabs, OfflineBannerWaitsForATabTapAfter75OfflineSecondsAndCountsDownItsButton) {
  Network::SetOverride(false);
  Frames();
  // The limit is 75 offline seconds; the extra 0.2 carries the clock past it without depending on
  // the exact frame.
  Wait(75.2);
  EXPECT_TRUE(controller().footerParts.isItTimeToBanner);
  EXPECT_FALSE(BannerShown()) << "the banner only comes with a tab action";

  controller().OnTabClick(1);
  ASSERT_TRUE(BannerShown());
  EXPECT_FALSE(controller().footerParts.isItTimeToBanner);
  // Showing the banner uses up the due flag and puts the full 75 seconds back, so the next banner
  // needs a whole new wait.
  EXPECT_FLOAT_EQ(controller().footerParts.timeToBanner, 75);
  EXPECT_FALSE(BannerButton()->interactable());

  struct Step {
    double at;  // seconds since the banner appeared
    const char* counter;
  };
  double elapsed = 0;
  // The times count from the banner's appearance, so each round waits only the difference: 0.1,
  // 0.6, 1.0, 1.0 and 0.7 seconds. The counter already reads "0" at 2.7, yet the button is still
  // locked at 3.4.
  for (const Step step : {Step{0.1, "3"}, Step{0.7, "2"}, Step{1.7, "1"}, Step{2.7, "0"}, Step{3.4, "0"}}) {
    Wait(step.at - elapsed);
    elapsed = step.at;
    SCOPED_TRACE("at " + std::to_string(step.at));
    EXPECT_EQ(banner_->textCounter->text(), step.counter);
    EXPECT_TRUE(Shown(banner_->textCounter->gameObject()));
    EXPECT_FALSE(BannerButton()->interactable());
  }
  // This brings the total to 3.55 seconds, by which time the button is unlocked and the counter
  // hidden.
  Wait(0.15);
  EXPECT_TRUE(BannerButton()->interactable());
  EXPECT_FALSE(Shown(banner_->textCounter->gameObject()));

  // Each showing starts over.
  controller().CloseBanner();
  Wait(75.2);
  controller().OnTabClick(0);
  ASSERT_TRUE(BannerShown());
  Frames();
  EXPECT_EQ(banner_->textCounter->text(), "3");
  EXPECT_TRUE(Shown(banner_->textCounter->gameObject()));
  EXPECT_FALSE(BannerButton()->interactable());
}

TEST_F(FooterTabs, BackOnlineBeforeTheTapTheBannerStaysAwayAndTheDueFlagWaits) {
  Network::SetOverride(false);
  Frames();
  Wait(40);
  // Offline time adds up across the gap: 40 seconds before and 35.2 after make 75.2, while the 100
  // online seconds between them leave the flag unset.
  Network::SetOverride(true);
  Wait(100);
  EXPECT_FALSE(controller().footerParts.isItTimeToBanner) << "online time does not count";
  Network::SetOverride(false);
  Wait(35.2);
  EXPECT_TRUE(controller().footerParts.isItTimeToBanner);

  Network::SetOverride(true);
  // An online tap neither shows the banner nor spends the flag, so the next offline tap shows it
  // with no further wait.
  controller().OnTabClick(1);
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(controller().footerParts.isItTimeToBanner);

  Network::SetOverride(false);
  controller().OnTabClick(3);
  EXPECT_TRUE(BannerShown());
}

TEST_F(FooterTabs, BannerTapOpensTheStorePageWhileClosingOnlyHidesIt) {
  Frames();
  // Switched on directly, since this test is about the two ways to dismiss the banner and not
  // about the offline wait. Both ways hide it, but only the tap on the banner itself requests a
  // page.
  controller().footerParts.builtInBanner->SetActive(true);
  controller().CloseBanner();
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(UrlOpener::requests().empty());

  controller().footerParts.builtInBanner->SetActive(true);
  controller().OnBuiltInBannerTap();
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(UrlOpener::requests(), (std::vector<std::string>{kStorePage}));
}

TEST_F(FooterTabs, LinksOpenOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The last address has no scheme and is refused too: nothing is added to complete it.
  for (const Case c : {Case{"https://tessera.example/privacy", true}, Case{"http://tessera.example/terms", true},
                       Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                       Case{"tessera.example/privacy", false}}) {
    SCOPED_TRACE(c.url);
    // Requests pile up in a shared list, so it is emptied for each case and its size then counts
    // this address alone.
    UrlOpener::ClearRequests();
    tests::LogCapture log;
    controller().OpenMyUrl(c.url);
    EXPECT_EQ(UrlOpener::requests().size(), c.opened ? 1u : 0u);
    if (!c.opened) {
      EXPECT_FALSE(log.lines().empty()) << "a refused address is logged";
    }
  }
}

TEST_F(FooterTabs, PanelButtonsToggleTheirPanels) {
  MainController& mc = controller();
  mc.privaPolicyAndRulesPanel = Panel("Policy and rules", false);
  mc.policyPrivate = Panel("Policy", false);
  mc.rulesUsing = Panel("Rules", false);
  mc.starsPanel = Panel("Stars", false);
  struct Case {
    GameObject* panel;
    void (MainController::*toggle)();
  };
  // Every panel starts hidden, so the first call has to show it and the second to hide it again.
  for (const Case c :
       {Case{mc.privaPolicyAndRulesPanel, &MainController::SetPrivaPolicyAndRulesPanel},
        Case{mc.policyPrivate, &MainController::SetPrivatePolicy}, Case{mc.rulesUsing, &MainController::SetRulesUsing},
        Case{mc.starsPanel, &MainController::SetStarsPanel}}) {
    SCOPED_TRACE(c.panel->name());
    (mc.*c.toggle)();
    EXPECT_TRUE(Shown(c.panel));
    (mc.*c.toggle)();
    EXPECT_FALSE(Shown(c.panel));
  }
}

TEST_F(FooterTabs, TheBackKeyClosesThePolicyAndRulesPanels) {
  MainController& mc = controller();
  mc.policyPrivate = Panel("Policy", true);
  mc.rulesUsing = Panel("Rules", true);
  mc.privaPolicyAndRulesPanel = Panel("Policy and rules", true);
  Frames();
  PressBack();
  EXPECT_FALSE(Shown(mc.policyPrivate));
  EXPECT_FALSE(Shown(mc.rulesUsing));
  // The outer panel stays open although both panels named in the test's title were closed by the
  // same key press.
  EXPECT_TRUE(Shown(mc.privaPolicyAndRulesPanel)) << "nothing else reacts to the back key";
  EXPECT_EQ(mc.footerParts.thisTab, 0);
}

// Adds the panels that opening a picture switches, each starting in the state opposite to the one
// expected afterwards, so that a switch that never happened is noticed. The tutorial canvas and
// the loading panel start hidden, the congratulations text shown.
class OpeningATile : public FooterTabs {
 protected:
  OpeningATile() {
    MainController& mc = controller();
    mc.boardScreenParts.canvasOfHome = Panel("Library", true);
    mc.boardScreenParts.canvasContentOfMain = Panel("Board", false);
    mc.boardScreenParts.mainScreenItems = Panel("Board items", false);
    mc.boardScreenParts.loadingInfo = Panel("Loading", false);
    mc.completionParts.congratsTxtObj = Panel("Congratulations", true);
    mc.boardScreenParts.tutorialCanvas = Panel("Tutorial", false);
    // All three tips start active, so the test can tell that the first two were switched off and
    // the last one kept.
    for (const char* tip : {"Zoom tip", "Sound tip", "Paint tip"})
      screens_test::Panel(mc.boardScreenParts.tutorialCanvas, tip, true);
    Frames();
  }
  // The two sides are separate arguments so that a test can make a pair whose images do not match
  // in size.
  LibraryItem* Tile(const std::string& name, int side, int greySide) {
    return ShelvedTile(shelf_, name, Plain(side, {1, 0, 0, 1}), Plain(greySide, {0.3f, 0.3f, 0.3f, 1}));
  }
  // Default member initialisers run before the constructor body, so the shelf exists before any
  // other panel of this class.
  GameObject* shelf_ = Panel("Shelf", false);
};

TEST_F(OpeningATile, OpeningHandsThePictureToTheBoardAndMarksItSeen) {
  LibraryItem* item = Tile("heron", 4, 4);
  MainController& mc = controller();
  mc.OnLibraryItemClicked(item);

  EXPECT_FALSE(item->newIs->activeSelf());
  EXPECT_TRUE(PlayerPrefs::HasKey("newUnlocked" + std::string("heron")));
  // The stored 0 means seen; the fallback of -1 keeps a missing key from passing as 0.
  EXPECT_EQ(PlayerPrefs::GetInt("newUnlocked" + std::string("heron"), -1), 0);
  EXPECT_EQ(mc.lItemBefore, item);
  EXPECT_EQ(StateOfGame::libObjName, "heron");
  EXPECT_EQ(StateOfGame::coloredSprite, item->colorImage);
  EXPECT_EQ(StateOfGame::noColoredSprite, item->grayImage);
  EXPECT_FALSE(Shown(mc.completionParts.congratsTxtObj));
  EXPECT_TRUE(Shown(mc.boardScreenParts.loadingInfo));
  EXPECT_FALSE(Shown(mc.boardScreenParts.canvasOfHome));
  EXPECT_TRUE(Shown(mc.boardScreenParts.canvasContentOfMain));
  EXPECT_TRUE(Shown(mc.boardScreenParts.mainScreenItems));
  // The tutorial comes with only its last tip.
  ASSERT_TRUE(Shown(mc.boardScreenParts.tutorialCanvas));
  EXPECT_FALSE(mc.boardScreenParts.tutorialCanvas->child(0)->activeSelf());
  EXPECT_FALSE(mc.boardScreenParts.tutorialCanvas->child(1)->activeSelf());
  EXPECT_TRUE(mc.boardScreenParts.tutorialCanvas->child(2)->activeSelf());

  OpenPrefs();  // seen stays seen
  EXPECT_EQ(PlayerPrefs::GetInt("newUnlocked" + std::string("heron"), -1), 0);
}

TEST_F(OpeningATile, ADoneTutorialStaysHidden) {
  // A stored 1 under this key marks the tutorial as done.
  PlayerPrefs::SetInt("GetIt", 1);
  controller().OnLibraryItemClicked(Tile("heron", 4, 4));
  EXPECT_FALSE(Shown(controller().boardScreenParts.tutorialCanvas));
}

TEST_F(OpeningATile, APairTheBoardCannotBuildLeavesThePlayerOnTheLibrary) {
  // A good picture is opened and left first, so that lItemBefore and libObjName hold values which
  // the refused pair, 4 pixels against 3, must not overwrite.
  LibraryItem* before = Tile("heron", 4, 4);
  controller().OnLibraryItemClicked(before);
  controller().OnMainBackClick();
  LibraryItem* broken = Tile("stork", 4, 3);
  tests::LogCapture log;
  controller().OnLibraryItemClicked(broken);
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasOfHome));
  EXPECT_FALSE(Shown(controller().boardScreenParts.canvasContentOfMain));
  EXPECT_EQ(controller().lItemBefore, before);
  EXPECT_EQ(StateOfGame::libObjName, "heron");
  // The capture starts after the good tile was opened, so the single line belongs to the refusal
  // and has to name the picture.
  ASSERT_EQ(log.lines().size(), 1u) << log.text();
  EXPECT_NE(log.lines()[0].find("stork"), std::string::npos);
}

}  // namespace
}  // namespace screens_test
