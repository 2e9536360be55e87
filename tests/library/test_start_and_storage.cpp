// The whole scene on a real preference file: a deployment that clears the
// preferences at every start, a disk that runs full while a picture is
// finished, and picture names whose files would be another picture's.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/side.h"
#include "board/tab.h"
#include "library/content_container.h"
#include "library/game_scene_fixture.h"
#include "library/library_item.h"
#include "library/my_switcher_pages.h"
#include "platform/audio/audio_source.h"
#include "platform/images/image_codec.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/sound.h"
#include "services/toast.h"
#include "support/data_log_capture.h"

namespace library_test {
namespace {

// The last run reached level 3 with the sound off.
class ClearingStart : public GameSceneTest {
 protected:
  void BeforeBuild(DeploymentConfig& config) override {
    config.istToClearPP = true;
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetInt("Percent", 5);
    PlayerPrefs::SetInt("sound_enabled", 0);
    PlayerPrefs::SetInt("PoliceAccepted", 1);
  }
};

TEST_F(ClearingStart, NothingOfTheLastRunIsReadOrStoredAgain) {
  auto* counter = controller().boardScreenParts.canvasOfHome->GetComponentInChildren<ContentContainer>(true);
  ASSERT_NE(counter, nullptr);
  bool congratulated = false;
  for (int frame = 0; frame < 4 * 60; ++frame) {  // the refresh and a congratulation's three seconds
    eng_.RunFrame();
    congratulated = congratulated || Shown(counter->levelCongratsPanel);
  }
  EXPECT_FALSE(congratulated) << "nothing is finished on a first start";
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0) << "the old level is not stored again";
  EXPECT_EQ(counter->amount->text(), "0");
  EXPECT_EQ(counter->percents->text(), "0%");
  EXPECT_TRUE(Sound::IsEnabled());
  EXPECT_FALSE(Sound::instance->audioSource->mute) << "sound plays as its switch shows";
  EXPECT_TRUE(Shown(controller().startPolicePanel)) << "the privacy question comes again";
}

const Color kRed{1, 0, 0, 1};

// SQLite's own page limit fills the disk for real while the last cell is painted.
class FullDisk : public GameSceneTest {
 protected:
  void FillTheDisk() {
    store_->LimitPages(store_->PageCount());
    // Down to the last bytes: large rows until one is refused, then smaller ones.
    for (size_t size : {300u, 40u, 1u}) {
      for (int i = 0; i < 1000; ++i) {
        if (!store_->SetString("filler" + std::to_string(size) + "_" + std::to_string(i), std::string(size, 'f')))
          break;
      }
    }
  }
  void PaintEverything() {
    StateOfGame::selectId = 1;
    std::vector<Tab*> cells = Side::inst->tabs;
    for (Tab* cell : cells) cell->Draw();
  }
  // What the file holds, read through a second connection.
  std::string InFile(const std::string& key) {
    return PrefStore::Open(folder_ / "prefs.sqlite")->GetString(key, "(none)");
  }
};

TEST_F(FullDisk, AFinishedPictureIsStoredOnceThereIsRoomAgain) {
  tests::LogCapture log;
  ASSERT_TRUE(Open("fox", 3, {kRed}));
  eng_.RunFrames(2);
  FillTheDisk();
  PaintEverything();
  ASSERT_TRUE(Side::inst->isGameDone);
  EXPECT_EQ(InFile("item_status_fox"), "(none)") << "the disk is full";
  EXPECT_EQ(PlayerPrefs::GetString("item_status_fox"), "complete") << "the run goes on with it";

  Wait(1);
  store_->LimitPages(1 << 20);  // room again, before the player leaves
  controller().CloseCompleteDialog();
  Wait(0.5);
  controller().OnMainBackClick();
  Wait(0.5);
  EXPECT_EQ(InFile("item_status_fox"), "complete");
  EXPECT_EQ(InFile("mywork_items"), "fox");
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("disk is full") != std::string::npos; }),
            2)
      << "the failure once, then its count:\n"
      << log.text();
}

// The disk fills while a picture is being painted: leaving says once that
// progress cannot be saved, and the drawing image keeps showing what the
// store holds (the last saved progress), not strokes the store never took.
TEST_F(FullDisk, APaintingSessionTheDiskRefusesIsToldOnceAndKeepsTheSavedImage) {
  const Color kBlue{0, 0, 1, 1};
  const std::filesystem::path image = folder_ / "data" / "fox.png";
  auto paintOneAndLeave = [&](int index) {
    ASSERT_TRUE(Open("fox", 4, {kRed, kBlue}));
    eng_.RunFrames(2);
    Tab* cell = Side::inst->tabs[static_cast<size_t>(index)];
    StateOfGame::selectId = cell->nmb;
    cell->Draw();
    controller().OnMainBackClick();
    Wait(0.5);
  };
  auto toast = []() -> std::string {
    if (!Toast::instance || !Toast::instance->isShowing()) return "";
    return Toast::instance->messageTransform->gameObject()->GetComponent<Text>()->text();
  };
  paintOneAndLeave(0);
  const std::string saved = InFile("game_progress_fox");
  ASSERT_EQ(saved.substr(0, 2), "10");
  const std::string savedImage = engine::DataFolder::ReadText(image).value_or("");
  ASSERT_FALSE(savedImage.empty());
  EXPECT_EQ(toast(), "") << "nothing to tell while saving works";

  FillTheDisk();
  tests::LogCapture log;
  paintOneAndLeave(1);
  EXPECT_EQ(toast(), "Progress cannot be saved on this device");
  EXPECT_EQ(InFile("game_progress_fox"), saved) << "the disk is full";
  EXPECT_EQ(engine::DataFolder::ReadText(image).value_or(""), savedImage) << "the image matches the stored progress";
  Wait(6);  // the toast has gone
  paintOneAndLeave(2);
  EXPECT_EQ(toast(), "") << "told once a run";
  EXPECT_EQ(Toast::instance->queued(), 0u);

  store_->LimitPages(1 << 20);  // room again: the next leave stores everything, image too
  paintOneAndLeave(3);
  EXPECT_EQ(InFile("game_progress_fox").substr(0, 4), "1111");
  EXPECT_NE(engine::DataFolder::ReadText(image).value_or(""), savedImage);
}

// The player had twelve pictures of the first page finished and level 2 stored:
// the first count of this run reaches level 3 (4 % of every tile).
class BonusButton : public GameSceneTest {
 protected:
  void BeforeBuild(DeploymentConfig&) override {
    PlayerPrefs::SetInt("PoliceAccepted", 1);
    PlayerPrefs::SetInt("Level", 2);
    PlayerPrefs::SetInt("Percent", 3);
  }
  void SetUp() override {
    GameSceneTest::SetUp();
    // The first page's tiles set themselves up when it shows; before that
    // their status is read from the store.
    int finished = 0;
    for (const auto& tile : controller().catalogueParts.contentLayout->gameObject()->children()) {
      auto* item = tile->GetComponent<LibraryItem>();
      if (!item || finished == 12) continue;
      PlayerPrefs::SetString("item_status_" + item->itemName, "complete");
      item->itemStatus = "complete";
      ++finished;
    }
    ASSERT_EQ(finished, 12);
  }
};

TEST_F(BonusButton, ShowsTheLockOrTheOpenStarNeverBoth) {
  auto* switcher = controller().boardScreenParts.canvasOfHome->GetComponentInChildren<MySwitcherPages>(true);
  ASSERT_NE(switcher, nullptr);
  GameObject* button = switcher->buttonPage[MySwitcherPages::kBonusPage]->gameObject();
  GameObject* lock = button->FindChild("Lock");
  GameObject* star = button->FindChild("Open");
  ASSERT_TRUE(lock && star);
  switcher->SwitchPage(0);  // a count during the run
  ASSERT_EQ(PlayerPrefs::GetInt("Level"), 3);
  for (int frame = 0; frame < 6 * 60; ++frame) {
    eng_.RunFrame();
    ASSERT_FALSE(lock->activeSelf() && star->activeSelf()) << "both at frame " << frame;
  }
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_TRUE(star->activeSelf());

  // For a person to look at: the page row scrolled to its end.
  switcher->gameObject()->GetComponent<ScrollRect>()->SetHorizontalNormalizedPosition(1);
  eng_.RunFrames(2);
  const auto out = std::filesystem::path(TESSERA_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(DataFolder::WriteAll(out / "library_bonus_open_mid_run.png", ImageCodec::EncodePng(Frame())));
}

// The drawing image of a picture is its name + ".png".
class PictureFiles : public GameSceneTest {};

TEST_F(PictureFiles, APictureWhoseDrawingWouldBeAnotherPicturesFileIsNotOpened) {
  const auto cached = folder_ / "data" / "colorImage_fox.png";
  ASSERT_TRUE(DataFolder::WriteAll(cached, ImageCodec::EncodePng(*Picture(3, {kRed}))));
  const auto before = DataFolder::ReadAll(cached);
  tests::LogCapture log;
  for (const char* name : {"colorImage_fox", "grayImage_fox", "screenshot"}) {
    EXPECT_FALSE(Open(name, 3, {kRed})) << name;
  }
  EXPECT_EQ(log.lines().size(), 3u) << log.text();
  EXPECT_FALSE(Shown(controller().boardScreenParts.canvasContentOfMain)) << "the player stays in the library";
  EXPECT_EQ(DataFolder::ReadAll(cached), before);
}

}  // namespace
}  // namespace library_test
