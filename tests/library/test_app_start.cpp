/*
 * Checks what the library controller does when it starts, and how its grid layout, music choice
 * and tab taps behave. A test first puts the state it needs into the preferences and hangs scene
 * objects under the fixture's holder. The controller starts on the next frame, so this wiring has
 * to come before the first Frames() call. Restart() destroys the holder with everything under it,
 * so references taken before it are dead and panels have to be made again. The catalogue test also
 * runs a loopback web server, whose answers arrive on other threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>

#include "library/screens_fixture.h"
#include "platform/images/image_codec.h"
#include "support/loopback_server.h"
#include "support/work_wait.h"

namespace screens_test {
namespace {

class AppStart : public ScreensTest {};

// LayoutGrids() is called directly, so no frame has to run. The widths 1350 and 1351 sit on either
// side of the step from three columns to four, while 300 shows that a narrow screen still gets
// two.
TEST_F(AppStart, ColumnsFollowTheLibraryWidthAndEveryGridKeepsItsOwnSpacing) {
  struct Case {
    float width;
    int columns;
  };
  for (const Case c : {Case{1000, 3}, Case{800, 2}, Case{300, 2}, Case{1350, 3}, Case{1351, 4}}) {
    SCOPED_TRACE("width " + std::to_string(c.width));
    MainController& mc = controller();
    RectTransform* home = RequireRectTransform(Panel("Home", true));
    home->sizeDelta = {c.width, 1920};
    mc.homeCanvas = home;
    mc.catalogueParts.contentLayout = Grid(holder_, "Popular", 20);
    mc.catalogueParts.contentLayoutEleven = Grid(holder_, "Challenges", 40);
    mc.footerParts.myJobGridLayout = Grid(holder_, "Works", 5);
    mc.footerParts.createTabGridLayout = Grid(holder_, "Creations", 5);
    mc.LayoutGrids();

    // Gaps lie only between columns, so there is one fewer than there are columns. Width 1000 with
    // three columns gives (1000 - 40) / 3 = 320 at spacing 20 and (1000 - 80) / 3, about 306.67,
    // at spacing 40.
    const auto side = [&](float spacing) { return (c.width - spacing * (c.columns - 1)) / c.columns; };
    for (GridLayoutGroup* grid : {mc.catalogueParts.contentLayout, mc.catalogueParts.contentLayoutEleven,
                                  mc.footerParts.myJobGridLayout, mc.footerParts.createTabGridLayout}) {
      EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
      EXPECT_EQ(grid->constraintCount, c.columns) << grid->gameObject()->name();
    }
    EXPECT_FLOAT_EQ(mc.catalogueParts.contentLayout->cellSize.x, side(20));
    EXPECT_FLOAT_EQ(mc.catalogueParts.contentLayout->cellSize.y, side(20));
    // The cell size left over is the last page's, and the own grids take it whatever their spacing.
    EXPECT_FLOAT_EQ(mc.sizeofCll, side(40));
    EXPECT_FLOAT_EQ(mc.footerParts.myJobGridLayout->cellSize.x, side(40));
    EXPECT_FLOAT_EQ(mc.footerParts.createTabGridLayout->cellSize.y, side(40));
    // Removes this width's grids along with the holder, and the next pass picks up the new
    // controller through controller().
    Restart();
  }
}

// The panel is created hidden, so only the controller's start can have shown it.
TEST_F(AppStart, PrivacyPanelShowsUntilAcceptedAndNeverAgainAfterARestart) {
  controller().startPolicePanel = Panel("Privacy", false);
  Frames();
  EXPECT_TRUE(Shown(controller().startPolicePanel));
  EXPECT_TRUE(PlayerPrefs::HasKey("PoliceAccepted"));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("PoliceAccepted", -1), 0);

  controller().AcceptPolice();
  EXPECT_FALSE(Shown(controller().startPolicePanel));

  // The panel is made under the new holder: Restart destroys the old one.
  MainController& restarted = Restart();
  restarted.startPolicePanel = Panel("Privacy", false);
  Frames();
  EXPECT_EQ(PlayerPrefs::GetInt("PoliceAccepted"), 1);
  EXPECT_FALSE(Shown(controller().startPolicePanel));
}

TEST_F(AppStart, ClearingPreferencesMakesEveryStartAFirstStart) {
  PlayerPrefs::SetInt("PoliceAccepted", 1);
  PlayerPrefs::SetInt("GetIt", 1);
  PlayerPrefs::SetString("mywork_items", "fox|owl");
  MainController& mc = controller();
  // Has to be set before the first frame, because the wipe happens during the start.
  mc.istToClearPP = true;
  mc.startPolicePanel = Panel("Privacy", false);
  mc.boardScreenParts.tutorialCanvas = Panel("Tutorial", true);
  Frames();
  EXPECT_TRUE(Shown(mc.startPolicePanel)) << "acceptance was wiped before it was read";
  EXPECT_TRUE(Shown(mc.boardScreenParts.tutorialCanvas)) << "the tutorial flag was wiped before it was read";
  EXPECT_FALSE(PlayerPrefs::HasKey("mywork_items"));

  OpenPrefs();  // what reached the file
  EXPECT_FALSE(PlayerPrefs::HasKey("GetIt"));
  // A 0 here, not the default -1, means the start wrote its own value after the wipe and that it
  // was saved.
  EXPECT_EQ(PlayerPrefs::GetInt("PoliceAccepted", -1), 0);
}

TEST_F(AppStart, StartSelectsTheLibraryTabWithEveryTabPressableAndHidesADoneTutorial) {
  PlayerPrefs::SetInt("GetIt", 1);
  AddFooter();
  MainController& mc = controller();
  mc.boardScreenParts.tutorialCanvas = Panel("Tutorial", true);
  mc.Infolog = GameObject::Create("Info", holder_)->AddComponent<Text>();
  Frames(2);
  EXPECT_FALSE(Shown(mc.boardScreenParts.tutorialCanvas));
  for (int i = 0; i < FooterParts::kTabs; ++i)
    EXPECT_TRUE(mc.footerParts.downButtons[i]->gameObject()->GetComponent<Button>()->interactable()) << "tab " << i;
  EXPECT_EQ(mc.footerParts.thisTab, 0);
  EXPECT_TRUE(Shown(mc.footerParts.tabsView[0]));
  EXPECT_FALSE(Shown(mc.footerParts.tabsView[1]));
  EXPECT_FALSE(Shown(mc.footerParts.tabsView[3]));
  EXPECT_EQ(mc.footerParts.downButtons[0]->myImage->sprite().texture, mc.footerParts.downButtons[0]->stateOn.texture);
  EXPECT_EQ(mc.footerParts.downButtons[1]->myImage->sprite().texture, mc.footerParts.downButtons[1]->stateOff.texture);
  // The desktop answers with no identifier, tracking off and its reason.
  EXPECT_EQ(mc.Infolog->text(), "advertisingId  False no advertising identifier on this device");
}

// The language is set before the controller's first frame. Labels begin with a neutral text, so
// one that was left alone can be told from one that was rewritten. Region suffixes such as the one
// in be_BY must not matter.
TEST_F(AppStart, PrivacyLabelsTurnEnglishUnlessTheDeviceSpeaksRussianBelarusianOrUkrainian) {
  struct Case {
    const char* language;
    bool english;
  };
  const std::vector<std::string> english = {"Privacy Policy", "Privacy Policy and Terms of use", "Terms of use",
                                            "Privacy Policy"};
  for (const Case c :
       {Case{"ru", false}, Case{"be_BY", false}, Case{"uk_UA", false}, Case{"de", true}, Case{"en_US", true}}) {
    SCOPED_TRACE(c.language);
    setenv("TESSERA_LANGUAGE", c.language, 1);
    MainController& mc = controller();
    for (int i = 0; i < 4; ++i) {
      Text* label = GameObject::Create("Label", holder_)->AddComponent<Text>();
      label->SetText("scene text");
      mc.textid.push_back(label);
    }
    Frames();
    for (size_t i = 0; i < mc.textid.size(); ++i) {
      EXPECT_EQ(mc.textid[i]->text(), c.english ? english[i] : "scene text") << "label " << i;
    }
    Restart();
  }
  // The variable belongs to the whole process and would otherwise carry over into later tests.
  unsetenv("TESSERA_LANGUAGE");
}

// On the virtual clock the first change comes at about 0 s, the refused request at 31 s and the
// accepted one at 62 s. The last comes only 31 s after the refused one, so a refusal must not
// restart the minute.
TEST_F(AppStart, MusicChangesAtMostOnceAMinuteStartingWithTheFirstTrack) {
  Music* music = AddMusic();
  Frames();  // the start chooses the music
  Wait(1);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic1);

  Wait(30);
  controller().ChoseGameMusic();
  Wait(1);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic1) << "30 seconds after the last change";

  Wait(30);
  controller().ChoseGameMusic();
  Wait(1);
  EXPECT_EQ(music->currentType, Music::Type::MainMusic2);
}

// A catalogue of two pictures on loopback that counts how often it is asked.
class CountingStore {
 public:
  CountingStore() {
    const std::vector<uint8_t> png = ImageCodec::EncodePng(*Plain(4, {0, 0.5f, 1, 1}));
    const std::string picture(png.begin(), png.end());
    // The handler reads document_ when a request comes in, so the text can be filled in after the
    // routes are set up. It holds this, so the store must stay where it was built.
    server_.server().Get("/catalogue.json", [this](const httplib::Request&, httplib::Response& response) {
      ++catalogueRequests;
      response.set_content(document_, "application/json");
    });
    server_.server().Get(R"(/images/.*)", [picture](const httplib::Request&, httplib::Response& response) {
      response.set_content(picture, "image/png");
    });
    // A constructor cannot return a result, so the outcome is kept for the test to assert. The
    // entries are built afterwards because they contain the running server's addresses.
    started = server_.Start();
    document_ = R"({"items": [)" + Entry("heron") + "," + Entry("stork") + "]}";
  }
  std::string Url() const { return server_.Url("/catalogue.json"); }
  // Atomic because the server's handler increments it while the test thread reads it.
  std::atomic<int> catalogueRequests = 0;
  bool started = false;

 private:
  std::string Entry(const std::string& name) const {
    return R"({"itemName": ")" + name + R"(", "category": "pop", "colorImageUrl": ")" +
           server_.Url("/images/color/" + name + ".png") + R"(", "grayImageUrl": ")" +
           server_.Url("/images/gray/" + name + ".png") + R"("})";
  }
  tests::LoopbackServer server_;
  std::string document_;
};

TEST_F(AppStart, EachLibraryTabTapFetchesTheCatalogueAgainWithoutDuplicatingTiles) {
  CountingStore store;
  ASSERT_TRUE(store.started);
  AddFooter();
  AddConfig(store.Url());
  MainController& mc = controller();
  mc.catalogueParts.tileTemplate = TileTemplate();
  mc.catalogueParts.contentLayout = Grid(holder_, "Popular");
  mc.catalogueParts.contentLayoutNew = Grid(holder_, "New");
  mc.catalogueParts.downloadObjsTr = Panel("Downloads", true);
  Frames();
  // The fetches and downloads run on worker threads: wait until each one has
  // been answered and applied, not for an amount of game time.
  ASSERT_TRUE(tests::WaitUntilIdle(eng_));
  // The start may fetch more than once, so the taps are counted from this baseline.
  const int atStart = store.catalogueRequests;
  ASSERT_GE(atStart, 1);

  // Two taps with no frame between them must still cause two fetches, not one merged fetch.
  mc.OnTabClick(0);
  mc.OnTabClick(0);
  ASSERT_TRUE(tests::WaitUntilIdle(eng_));
  EXPECT_EQ(store.catalogueRequests, atStart + 2);
  std::vector<LibraryItem*> onPage;
  mc.catalogueParts.contentLayout->gameObject()->GetComponentsInChildren(onPage, true);
  EXPECT_EQ(onPage.size(), 2u) << "both pictures arrived and moved to their page";

  // Searches everything under the holder, hidden tiles included, so a duplicate left among the
  // downloads or in the other grid is found too.
  std::vector<LibraryItem*> tiles;
  holder_->GetComponentsInChildren(tiles, true);
  // A multiset keeps repeated names, which a plain set would hide.
  std::multiset<std::string> names;
  for (const LibraryItem* tile : tiles) names.insert(tile->itemName);
  EXPECT_EQ(names.count("heron"), 1u);
  EXPECT_EQ(names.count("stork"), 1u);
}

}  // namespace
}  // namespace screens_test
